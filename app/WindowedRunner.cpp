#include "app/WindowedRunner.h"

#include <cstdio>

namespace sunbed {

int RunWindowed(Game&) {
    std::fprintf(stderr, "sunbed: this build has no window yet; run with --headless\n");
    return 2;
}

}  // namespace sunbed
