// The AddressSanitizer runtime's defaults for every program of the sanitized build, compiled
// into each of them; ASAN_OPTIONS still overrides them.
//
// intercept_tls_get_addr=0: GCC 12's runtime (libasan 8) follows __tls_get_addr to learn
// where each thread-local block of a library loaded at run time lies, so that LeakSanitizer
// can scan it. A block that starts 16 bytes into a page it takes for one of glibc 2.19, with a
// header of start and size in front, and reads that "header" from whatever lies there. The
// leak check at exit then scans a range that is not mapped, and its tracer dies with signal 11
// ("Tracer caught signal 11 ... LeakSanitizer has encountered a fatal error"). Qt's jpeg image
// plugin loads libjpeg-turbo, whose 8-byte block lands there whenever the heap's layout puts
// it there, so a window suite failed by chance after every case had passed. Without the
// interception, glibc's blocks are heap blocks like any other to the leak check, which finds
// no leak among them. Drop this with a runtime that no longer guesses at glibc 2.19's header:
// the probe in tests/sanitizer/ places a block at that offset and fails the suite where the
// guess is made and not turned off.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
