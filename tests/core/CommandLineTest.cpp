/*
 * Checks ParseCommandLine and ApplyStartOptions. ParseCommandLine splits a command line into an
 * optional <...> option block and a record path. ApplyStartOptions uses that result, or the saved
 * settings when the line is empty, to fill the repeat fields, choose the record and set
 * ProgramFlags. It also asks the host to hide the window or post a repeat. The fixture records
 * those host requests in order, so the tests check both what is set and which calls happen. A last
 * test checks the exit code chosen from the flags.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "ShellFakes.h"
#include "app/ProductProfile.h"

namespace {

using Kind = CommandLineOption::Kind;

// Copies each wide character into one char, which keeps the ASCII test lines readable in
// SCOPED_TRACE output.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Option names match in any case and are split by spaces or tabs. The third number of a RepeatFor
// option follows its suffix: rtms gives 0, rts 1, rtm 2 and rth 3.
TEST(CommandLine, ParsesOptionBlocksAndPaths) {
    struct Case {
        std::wstring commandLine;
        bool missingClosingBracket;
        bool keepRunning;
        std::vector<CommandLineOption> options;
        std::wstring recordPath;
    } cases[] = {
        {L"<r 5> C:\\Records\\Login.teva", false, false, {{Kind::RepeatTimes, {5, 0, 0}, 0}}, L"C:\\Records\\Login.teva"},
        {L"<rtm 10 s 8 noquit> a.teva", false, true,
         {{Kind::RepeatFor, {10, 0, 0}, 2}, {Kind::Speed, {8, 0, 0}, 0}}, L"a.teva"},
        {L"<d 0:0:30 r 3> a.teva", false, false,
         {{Kind::Delay, {0, 0, 30}, 0}, {Kind::RepeatTimes, {3, 0, 0}, 0}}, L"a.teva"},
        {L"<R 7> a.teva", false, false, {{Kind::RepeatTimes, {7, 0, 0}, 0}}, L"a.teva"},
        {L"<NoQuit RTMS 250\tRTS 2  rth 1> a.teva", false, true,
         {{Kind::RepeatFor, {250, 0, 0}, 0}, {Kind::RepeatFor, {2, 0, 0}, 1}, {Kind::RepeatFor, {1, 0, 0}, 3}},
         L"a.teva"},
        // Options read their values as "%d": digits first, the rest ignored.
        {L"<s 12x d 1:2:3:4> a.teva", false, false, {{Kind::Speed, {12, 0, 0}, 0}, {Kind::Delay, {1, 2, 3}, 0}},
         L"a.teva"},
        // A value-less option at the end stops the processing; "noquit" before it still counts.
        {L"<noquit r> a.teva", false, true, {}, L"a.teva"},
        {L"<r> a.teva", false, false, {}, L"a.teva"},
        // An unreadable value is skipped with its option; the token after it is not a value.
        {L"<r abc 3> a.teva", false, false, {}, L"a.teva"},
        {L"<d 1:2 s 4> a.teva", false, false, {{Kind::Speed, {4, 0, 0}, 0}}, L"a.teva"},
        {L"<s 99999999999> a.teva", false, false, {{Kind::Speed, {2147483647, 0, 0}, 0}}, L"a.teva"},  // clamped
        {L"<x 5 s -1> a.teva", false, false, {{Kind::Speed, {-1, 0, 0}, 0}}, L"a.teva"},
        {L"<r 5 a.teva", true, false, {}, L""},
        {L"<>", false, false, {}, L""},
        {L"<r 2>", false, false, {{Kind::RepeatTimes, {2, 0, 0}, 0}}, L""},
        {L"<r 2>  \"C:\\My Records\\Log in.teva\" ", false, false, {{Kind::RepeatTimes, {2, 0, 0}, 0}},
         L"C:\\My Records\\Log in.teva"},
        {L"\"C:\\My Records\\a.teva\"", false, false, {}, L"C:\\My Records\\a.teva"},
        {L"C:\\Records\\a.teva\t", false, false, {}, L"C:\\Records\\a.teva"},
        {L"Records\\x<y>.teva", false, false, {}, L"Records\\x<y>.teva"},
        // From a command prompt: the block quoted with the path, or alone.
        {L"\"<r 2>C:\\rec.teva\"", false, false, {{Kind::RepeatTimes, {2, 0, 0}, 0}}, L"C:\\rec.teva"},
        {L"\"<r 2 noquit> C:\\My Records\\a.teva\" ", false, true, {{Kind::RepeatTimes, {2, 0, 0}, 0}},
         L"C:\\My Records\\a.teva"},
        {L"\"<s 3>\" \"C:\\My Records\\a.teva\"", false, false, {{Kind::Speed, {3, 0, 0}, 0}},
         L"C:\\My Records\\a.teva"},
        {L"\"<r 2 a.teva\"", true, false, {}, L""},
    };
    // The cases also show these rules. A delay needs all three h:m:s numbers, so "d 1:2" is
    // dropped. An unknown name such as x is passed over, and negative values are kept. A line that
    // starts with neither < nor a quote and < is all path, even when it holds <...>. Quotes and
    // trailing blanks around the path are removed.
    for (const Case& c : cases) {
        ParsedCommandLine parsed = ParseCommandLine(c.commandLine);
        SCOPED_TRACE(Narrow(c.commandLine));
        EXPECT_EQ(parsed.missingClosingBracket, c.missingClosingBracket);
        EXPECT_EQ(parsed.keepRunning, c.keepRunning);
        EXPECT_EQ(parsed.options, c.options);
        EXPECT_EQ(parsed.recordPath, c.recordPath);
        // None of these lines carries the w option, so following windows stays off.
        EXPECT_FALSE(parsed.followWindows);
    }
}

TEST(CommandLine, FollowWindowsOptionTurnsFollowingOnForTheRun) {
    // w sets followWindows and adds no option entry. Like noquit, it still counts when a
    // value-less option after it stops the processing.
    for (const wchar_t* line : {L"<w> a.teva", L"<r 3 W noquit> a.teva", L"<w r> a.teva"}) {
        SCOPED_TRACE(Narrow(line));
        EXPECT_TRUE(ParseCommandLine(line).followWindows);
    }
    // A w inside the path is not the option.
    EXPECT_FALSE(ParseCommandLine(L"<r 3> w.teva").followWindows);
    EXPECT_EQ(ParseCommandLine(L"<w s 4> a.teva").options,
              (std::vector<CommandLineOption>{{Kind::Speed, {4, 0, 0}, 0}}));
}

// Runs ApplyStartOptions on the fixture's members, starting from DefaultRepeatControls and an
// empty record, with the Tevalo profile unless a test passes another.
class ApplyStart : public ::testing::Test {
protected:
    bool Apply(const std::wstring& commandLine, const ProductProfile& profile = kTevaloProfile) {
        return ApplyStartOptions(commandLine, profile, settings, start, host, flags);
    }
    const RepeatControls& fields() const { return start.options.fields; }

    FakeSettingsStore settings;
    StartOptions start{{DefaultRepeatControls(), L""}};
    FakeCommandLineHost host;
    ProgramFlags flags;
};

TEST_F(ApplyStart, EmptyCommandLineLoadsTheSavedOptions) {
    // For the Tevalo profile, the saved options are read from the TVLOpt section.
    settings.values[{L"TVLOpt", L"RepeatType"}] = L"Times";
    settings.values[{L"TVLOpt", L"RepeatTimes"}] = L"4";
    settings.values[{L"TVLOpt", L"Record"}] = L"C:\\Records\\a.teva";

    EXPECT_TRUE(Apply(L""));

    EXPECT_TRUE(fields().timesChecked);
    EXPECT_EQ(fields().timesText, L"4");
    EXPECT_EQ(start.options.record, L"C:\\Records\\a.teva");
    EXPECT_FALSE(start.addRecord) << "a saved record is only selected when it is listed";
    // With an empty command line, nothing is asked of the host, and the program keeps running
    // after a run.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(flags.KeepRunning);
    EXPECT_FALSE(flags.CommandLineRepeat);
}

TEST_F(ApplyStart, OptionBlockSetsTheOptionsAndStartsAnUnattendedRun) {
    settings.values[{L"TVLOpt", L"Speed"}] = L"9";  // a command line never reads the saved options
    // The host maps this short path to its long form, and the long form becomes the record.
    host.longPaths[L"C:\\REC~1\\a.teva"] = L"C:\\Records\\a.teva";

    EXPECT_TRUE(Apply(L"<r 5 d 0:1:30 s 8> C:\\REC~1\\a.teva"));

    EXPECT_FALSE(fields().onceChecked);
    EXPECT_TRUE(fields().timesChecked);
    EXPECT_EQ(fields().timesText, L"5");
    EXPECT_TRUE(fields().delayChecked);
    EXPECT_EQ(fields().delayHoursText + L":" + fields().delayMinutesText + L":" + fields().delaySecondsText, L"0:1:30");
    EXPECT_EQ(fields().speedPosition, 8);
    EXPECT_EQ(start.options.record, L"C:\\Records\\a.teva");
    EXPECT_TRUE(start.addRecord);
    // The host is asked, in this order, to hide the window, go to the program directory, resolve
    // the long path and post the repeat.
    EXPECT_EQ(host.calls, (std::vector<std::wstring>{L"invisible", L"program directory",
                                                     L"long path: C:\\REC~1\\a.teva", L"post repeat"}));
    // Without noquit the program ends after the run, and nothing is written back to the settings.
    EXPECT_FALSE(flags.KeepRunning);
    EXPECT_TRUE(flags.CommandLineRepeat);
    EXPECT_TRUE(settings.writes.empty());
}

TEST_F(ApplyStart, NoquitKeepsTheWindowAndTheProgram) {
    EXPECT_TRUE(Apply(L"<rth 2 noquit> missing.teva"));

    EXPECT_TRUE(fields().timeChecked);
    EXPECT_FALSE(fields().onceChecked);
    EXPECT_EQ(fields().timeText, L"2");
    // rth gives unit index 3 in the time fields, the same suffix number the parser gives it.
    EXPECT_EQ(fields().timeUnitIndex, 3);
    // The path does not resolve, so it is used as given.
    EXPECT_EQ(start.options.record, L"missing.teva");
    // With noquit there is no invisible request, so the window stays shown.
    EXPECT_EQ(host.calls, (std::vector<std::wstring>{L"program directory", L"long path: missing.teva",
                                                     L"post repeat"}));
    EXPECT_TRUE(flags.KeepRunning);
    EXPECT_TRUE(flags.CommandLineRepeat);
}

TEST_F(ApplyStart, PathAloneRepeatsOnceUnattended) {
    EXPECT_TRUE(Apply(L"a.teva"));

    EXPECT_TRUE(fields().onceChecked);
    EXPECT_EQ(host.calls.front(), L"invisible");
    EXPECT_EQ(host.calls.back(), L"post repeat");
    EXPECT_FALSE(flags.KeepRunning);
    EXPECT_TRUE(flags.CommandLineRepeat);
}

TEST_F(ApplyStart, MissingClosingBracketIsReportedAndEndsTheInitialisation) {
    settings.values[{L"TVLOpt", L"Speed"}] = L"9";

    // The opening < has no closing >, so Apply reports the whole line in a host message and
    // returns false.
    EXPECT_FALSE(Apply(L"<r 5 noquit a.teva"));

    EXPECT_EQ(host.calls, std::vector<std::wstring>{L"message: Invalid arguments: <r 5 noquit a.teva"});
    EXPECT_EQ(fields().timesText, L"1");
    // Speed 5 instead of the saved 9 shows that the saved options are not loaded on this path
    // either.
    EXPECT_EQ(fields().speedPosition, 5);
    EXPECT_EQ(start.options.record, L"");
    // Already cleared: the first run the user starts ends the program.
    EXPECT_FALSE(flags.KeepRunning);
    EXPECT_FALSE(flags.CommandLineRepeat);
}

TEST_F(ApplyStart, PellaraTakesTheWholeCommandLineAsAPathAndEndsAfterTheRun) {
    // With the Pellara profile no option block is read: the whole line is the record path. The
    // host gets neither the invisible request nor the long path request.
    EXPECT_TRUE(Apply(L"<r 5> a.pela", kPellaraProfile));

    EXPECT_EQ(start.options.record, L"<r 5> a.pela");
    EXPECT_TRUE(start.addRecord);
    EXPECT_EQ(fields().timesText, L"1");
    EXPECT_EQ(host.calls, (std::vector<std::wstring>{L"program directory", L"post repeat"}));
    EXPECT_FALSE(flags.KeepRunning);
    EXPECT_TRUE(flags.CommandLineRepeat);
}

TEST_F(ApplyStart, PellaraLoadsItsOwnSectionWithoutACommandLine) {
    // Pellara reads its options from PLOpt and ignores TVLOpt.
    settings.values[{L"PLOpt", L"Speed"}] = L"3";
    settings.values[{L"TVLOpt", L"Speed"}] = L"9";

    EXPECT_TRUE(Apply(L"", kPellaraProfile));

    EXPECT_EQ(fields().speedPosition, 3);
}

TEST(ProgramExitCode, IsMinusTwoOnlyWhenTheUserStoppedAnUnattendedRun) {
    struct Case {
        bool keepRunning;
        bool stoppedByUser;
        int exitCode;
    } cases[] = {{false, true, -2}, {false, false, 0}, {true, true, 0}, {true, false, 0}};
    for (const Case& c : cases) {
        ProgramFlags flags;
        flags.KeepRunning = c.keepRunning;
        flags.StoppedByUser = c.stoppedByUser;
        EXPECT_EQ(ProgramExitCode(flags), c.exitCode) << c.keepRunning << c.stoppedByUser;
    }
}

}  // namespace
