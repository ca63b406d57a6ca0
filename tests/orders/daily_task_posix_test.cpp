#include "orders/daily_task.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "platform/process.h"
#include "support/sandbox.h"
#include "support/stand_in_command.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;

// Keeps the table in the home folder and complains as cron's own command does.
constexpr const char* CRONTAB = R"(
    if [ "$1" = - ]; then cat > "$HOME/table"; exit; fi
    [ -f "$HOME/table" ] || { echo "no crontab for ana" >&2; exit 1; }
    cat "$HOME/table")";

class DailyTask : public testing::Test {
protected:
    Sandbox sandbox;
    Path table = sandbox.root() / "table";
};

TEST_F(DailyTask, IsAScheduledTaskOnWindows) {
    const StandInCommand schtasks(sandbox, "schtasks");

    EXPECT_TRUE(create_daily_task(System::Windows, to_path(R"(C:\José Ñ\quilora.exe)")));
    EXPECT_TRUE(delete_daily_task(System::Windows));

    EXPECT_THAT(schtasks.calls(),
                ElementsAre(ElementsAre("/Create", "/F", "/SC", "DAILY", "/ST", "07:00", "/TN",
                                        "Morvane QX pedidos", "/TR",
                                        R"("C:\José Ñ\quilora.exe" --pedidos)"),
                            ElementsAre("/Delete", "/F", "/TN", "Morvane QX pedidos")));
}

TEST_F(DailyTask, FailsWithTheToolsComplaintOrWhenThereIsNoTool) {
    {
        const StandInCommand schtasks(sandbox, "schtasks",
                                      R"(printf ' no est\341\r\n' >&2; exit 1)");
        EXPECT_EQ(delete_daily_task(System::Windows).error().text, "no est\uFFFD");
    }
    const ScopedEnv path("PATH", path_text(sandbox.root()));
    EXPECT_FALSE(create_daily_task(System::Windows, "quilora.exe"));
    EXPECT_FALSE(create_daily_task(System::Posix, "/opt/quilora"));
}

TEST_F(DailyTask, IsOneMarkedCrontabLineAmongTheUsersOwn) {
    const StandInCommand crontab(sandbox, "crontab", CRONTAB);
    const std::string line = "0 7 * * * '/opt/quilora' --pedidos # Morvane QX pedidos\n";

    EXPECT_TRUE(delete_daily_task(System::Posix));
    EXPECT_FALSE(file_stamp(table));
    EXPECT_TRUE(create_daily_task(System::Posix, "/opt/quilora"));
    EXPECT_EQ(sandbox.read(table), line);

    const std::string own = "MAILTO=ana\r\n\n# caf\xE9\n@daily quilora --pedidos";
    sandbox.write(table, "0 7 * * * '/antes' --pedidos # Morvane QX pedidos\n" + own);
    EXPECT_TRUE(create_daily_task(System::Posix, "/opt/quilora"));
    EXPECT_EQ(sandbox.read(table), own + "\n" + line);

    EXPECT_TRUE(delete_daily_task(System::Posix));
    EXPECT_EQ(sandbox.read(table), own + "\n");
}

TEST_F(DailyTask, NeverOverwritesACrontabItCouldNotRead) {
    const StandInCommand crontab(sandbox, "crontab", "echo 'Permission denied' >&2; exit 1");

    EXPECT_EQ(create_daily_task(System::Posix, "/opt/quilora").error().text, "Permission denied");
    EXPECT_FALSE(delete_daily_task(System::Posix));
    EXPECT_THAT(crontab.calls(), ElementsAre(ElementsAre("-l"), ElementsAre("-l")));
}

TEST_F(DailyTask, TheCrontabLineStartsTheProgramWhateverItsPathHolds) {
    const StandInCommand crontab(sandbox, "crontab", CRONTAB);
    const StandInCommand program(sandbox, "Ana's 100% $(quilora) #1");

    ASSERT_TRUE(create_daily_task(System::Posix, program.path()));
    const std::string command = sandbox.read(table).substr(std::string_view("0 7 * * * ").size());
    EXPECT_THAT(replace_all(command, "\\%", ""), testing::Not(testing::HasSubstr("%")));
    ASSERT_TRUE(run_process({"sh", {"-c", replace_all(command, "\\%", "%")}}));
    EXPECT_THAT(program.calls(), ElementsAre(ElementsAre("--pedidos")));

    EXPECT_FALSE(create_daily_task(System::Posix, "/opt/a\n* * * * * otra"));
}

}  // namespace
}  // namespace quilora::test
