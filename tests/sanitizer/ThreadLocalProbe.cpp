// Loads a library at run time whose thread-local block lands 16 bytes into a page, the
// layout at which the sanitizer runtime's leak check at exit once died with signal 11, and
// ends normally. The sanitized build's defaults must let the leak check pass here; the probe
// fails, saying so, where the heap does not give that layout, rather than pass unchecked.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

namespace {

constexpr std::uintptr_t PageOffset = 0xfff;
constexpr std::uintptr_t FaultOffset = 16;
// glibc's own blocks taken when the library's thread-local block is first asked for, in the
// sanitizer's 32-byte steps of its smallest blocks: the block lands this far beyond the last
// block taken here.
constexpr std::uintptr_t BlockAhead = 0x40;
constexpr int MostBlocks = 1 << 16;

void* kept[MostBlocks]; // kept, so that the leak check has nothing to say of them

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    // Small blocks are taken one after another from the same run of pages: take them until
    // the library's block will come 16 bytes into a page.
    for (void*& block : kept) {
        block = std::malloc(8);
        if (((reinterpret_cast<std::uintptr_t>(block) + BlockAhead) & PageOffset) == FaultOffset) {
            break;
        }
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    if (library == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    using BlockOf = long* (*)();
    const auto blockOf = reinterpret_cast<BlockOf>(dlsym(library, "ThreadLocalBlock"));
    const auto place = reinterpret_cast<std::uintptr_t>(blockOf());
    if ((place & PageOffset) != FaultOffset) {
        std::fprintf(stderr,
                     "the thread-local block came at %#lx, not 16 bytes into a page: the "
                     "probe no longer shows the fault\n",
                     static_cast<unsigned long>(place));
        return 1;
    }
    std::printf("the thread-local block is at %#lx\n", static_cast<unsigned long>(place));
    return 0;
}
