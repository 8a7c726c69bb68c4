// A library with one thread-local block of 8 bytes, as libjpeg-turbo has, for the probe to
// load at run time.
thread_local long block = 0;

extern "C" long* ThreadLocalBlock() {
    return &block;
}
