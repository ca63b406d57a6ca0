// The other process of the platform tests. Its first argument says how it behaves; its files are
// in the data folder, which it inherits from the test's sandbox.
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/console.h"
#include "platform/environment.h"
#include "platform/file_lock.h"
#include "platform/process.h"
#include "support/waiting.h"

namespace quilora::test {
namespace {

// Longer than a test waits, and short enough that a failed one leaves nothing for good.
int linger() {
    std::this_thread::sleep_for(std::chrono::seconds(90));
    return 0;
}

bool await_holder() {
    return eventually([] { return file_stamp(get_data_dir() / "holding").has_value(); });
}

int print_arguments(const std::vector<std::string>& arguments) {
    for (std::size_t i = 2; i < arguments.size(); ++i) write_output("[" + arguments[i] + "]");
    return 0;
}

int echo_lines() {
    while (const auto line = read_input_line()) write_output(*line + "\n");
    write_error_output("se acabó");
    return 3;
}

// The lock shows whether this process is alive.
int hold_lock() {
    const auto lock = FileLock::acquire(get_data_dir() / "held");
    return lock && write_file(get_data_dir() / "holding", "") ? linger() : 1;
}

// An ordinary child, which shares this process's output and which nothing here will end.
bool start_holder() {
    std::thread([] {
        return std::system(fmt::format("\"{}\" hold", path_text(executable_path())).c_str());
    }).detach();
    return await_holder();
}

int own_a_tree(bool crash) {
    const auto tree = ChildProcess::start({executable_path(), {"tree"}});
    if (crash && await_holder()) std::_Exit(1);
    return linger();
}

// Holds sesion.json open, as a reader or a virus scanner might, until a writer sets out to replace
// it: its temporary file shows up beside it.
int peek() {
    const Path folder = get_data_dir();
    std::ifstream reader(folder / "sesion.json");
    if (!reader || !write_file(folder / "peeking", "")) return 1;
    const auto count_entries = [&] {
        return std::distance(std::filesystem::directory_iterator(folder), {});
    };
    const auto before = count_entries();
    return eventually([&] { return count_entries() > before; }) ? 0 : 1;
}

// A writer stopped between writing its copy of sesion.json and putting it in place. It says so
// with the file named by its second argument.
int hold_copy(const std::string& signal) {
    const auto copy = Replacement::write(get_data_dir() / "sesion.json", std::string(1 << 20, 'n'));
    return copy && write_file(get_data_dir() / signal, "") ? linger() : 1;
}

int rewrite_forever() {
    for (int round = 0;; ++round) {
        const std::string bytes(1 << 20, static_cast<char>('a' + round % 26));
        if (!write_file(get_data_dir() / "rewritten", bytes)) return 1;
    }
}

int run(const std::vector<std::string>& arguments) {
    const std::string& role = arguments.at(1);
    if (role == "arguments") return print_arguments(arguments);
    if (role == "echo") return echo_lines();
    if (role == "hold") return hold_lock();
    if (role == "tree") return start_holder() ? linger() : 1;
    if (role == "abandon") std::_Exit(start_holder() ? 0 : 1);
    if (role == "own" || role == "own-and-crash") return own_a_tree(role != "own");
    if (role == "peek") return peek();
    if (role == "rewrite") return rewrite_forever();
    if (role == "hold-copy") return hold_copy(arguments.at(2));
    // Anything else is what a desktop's opener would be given.
    return write_file(get_data_dir() / "opened", role) ? 0 : 1;
}

}  // namespace
}  // namespace quilora::test

int main(int argc, char** argv) {
    return quilora::test::run(quilora::command_line_arguments(argc, argv));
}
