#include "orders/daily_task.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "platform/process.h"

namespace quilora {
namespace {

constexpr const char* TASK_NAME = "Morvane QX pedidos";

// The standard output of a tool that succeeded, or else what it complained of.
Result<std::string> run_tool(const char* tool, std::vector<std::string> arguments,
                             std::string input = "") {
    const Result<ProcessOutput> run =
        run_process({tool, std::move(arguments)}, {.input = std::move(input)});
    if (!run) return run.error();
    if (run->timed_out) return fail("{} no respondió a tiempo", tool);
    if (run->exit_code == 0) return run->out;

    const std::string complaint(trim(repair_utf8(run->err)));
    if (complaint.empty()) return fail("{} terminó con el código {}", tool, run->exit_code);
    return Error{complaint};
}

Result<void> outcome_of(const Result<std::string>& run) {
    if (!run) return run.error();
    return {};
}

// A user who has no crontab yet has an empty one; any other failure leaves its lines unknown.
Result<std::string> read_crontab() {
    Result<std::string> table = run_tool("crontab", {"-l"});
    if (!table && contains(table.error().text, "no crontab for")) return "";
    return table;
}

std::string cron_mark() {
    return fmt::format(" # {}", TASK_NAME);
}

std::string without_marked_lines(std::string_view table) {
    std::vector<std::string_view> lines = split(table, '\n');
    if (lines.back().empty()) lines.pop_back();
    std::string kept;
    for (const std::string_view line : lines) {
        if (!trim_end(line).ends_with(cron_mark())) kept += fmt::format("{}\n", line);
    }
    return kept;
}

// An empty `line` only removes the marked one.
Result<void> replace_cron_line(std::string_view line) {
    const Result<std::string> table = read_crontab();
    if (!table) return table.error();
    const std::string changed = without_marked_lines(*table).append(line);
    if (changed == *table) return {};
    return outcome_of(run_tool("crontab", {"-"}, changed));
}

Result<void> create_cron_line(const std::string& program) {
    // No quoting of these two is read alike by every cron.
    if (program.find_first_of("\n\\") != std::string::npos) {
        return fail("la ruta del programa tiene caracteres que cron no admite");
    }
    // The shell ends the quotes at "'", and cron ends the command at "%".
    const std::string quoted = replace_all(replace_all(program, "'", R"('"'"')"), "%", R"(\%)");
    return replace_cron_line(fmt::format("0 7 * * * '{}' --pedidos{}\n", quoted, cron_mark()));
}

}  // namespace

Result<void> create_daily_task(System system, const Path& executable) {
    const std::string program = path_text(executable);
    if (program.empty()) return fail("no encontré la ruta del programa");
    if (system == System::Posix) return create_cron_line(program);
    return outcome_of(
        run_tool("schtasks", {"/Create", "/F", "/SC", "DAILY", "/ST", "07:00", "/TN", TASK_NAME,
                              "/TR", fmt::format("\"{}\" --pedidos", program)}));
}

Result<void> delete_daily_task(System system) {
    if (system == System::Posix) return replace_cron_line("");
    return outcome_of(run_tool("schtasks", {"/Delete", "/F", "/TN", TASK_NAME}));
}

}  // namespace quilora
