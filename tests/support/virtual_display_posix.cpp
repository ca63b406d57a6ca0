#include "support/virtual_display.h"

#include <stdexcept>

#include "base/text.h"
#include "support/waiting.h"

namespace quilora::test {

VirtualDisplay::VirtualDisplay(const Sandbox& sandbox) {
    // The server writes the number it chose once it takes clients. Without a socket file it leaves
    // nothing behind when it is killed.
    const Path number_file = sandbox.root() / "display";
    Result<ChildProcess> server = ChildProcess::start(
        {"/bin/sh",
         {"-c", R"(exec Xvfb -displayfd 3 -nolisten unix -screen 0 1600x1000x24 3>"$0")",
          path_text(number_file)}});
    if (!server || !eventually([&] { return sandbox.read(number_file).ends_with('\n'); })) {
        throw std::runtime_error("Xvfb did not start");
    }
    server_ = std::move(*server);
    display_.emplace("DISPLAY", ":" + collect_digits(sandbox.read(number_file)));
    // A Latin American keyboard has the keys of "ñ" and of the accents, which a typing tool would
    // otherwise lend for one stroke only: a busy window could read that stroke once lent back.
    const Result<ProcessOutput> layout = run_process({"setxkbmap", {"latam"}});
    if (!layout || layout->exit_code != 0) throw std::runtime_error("setxkbmap latam failed");
}

}  // namespace quilora::test
