#include "app/shell/window.h"

namespace quilora {

int run_window(StartOptions) {
    return 1;
}

}  // namespace quilora
