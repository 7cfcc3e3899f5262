// The settings file: placement saved and restored through a fake window, the bookkeeping
// section, whole numbers and which file a name gives. Whole file text is compared throughout.
#include "app/SettingsFile.h"
#include "app/ProfileText.h"
#include "support/FakeWindow.h"
#include "support/SystemFileStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace tarvello;
using namespace tarvello::test;

namespace {

// Each test has a configuration directory of its own, <dir>/config/tarvello, not yet made.
class SettingsFileTest : public testing::Test {
protected:
    // Tests build every path from this configuration directory, which no test case makes until
    // putFile or the first run of the settings file creates it.
    fs::path directory() const { return m_dir / "config" / "tarvello"; }
    fs::path file() const { return directory() / "tarvello.INI"; }
    // Creates the missing directories first, because a test starts with none of
    // <dir>/config/tarvello in place, then replaces the whole file text.
    void putFile(std::string_view text) const
    {
        fs::create_directories(file().parent_path());
        writeFile(file(), text);
    }

    // One run of the program as far as the settings file goes.
    void run(FakeWindow& opened, FakeWindow& closing)
    {
        // Each run gets a new SettingsFile, so one run's state reaches the next only through the
        // file on disk. The file is inspected only after close, following the same open, restore,
        // save order the program uses.
        SettingsFile settings(m_files, pathText(directory()));
        settings.open("tarvello.INI");
        settings.restoreWindow("Main", opened);
        settings.saveWindow("Main", closing);
        settings.close();
    }

    // Fresh for each test, so no file from an earlier test is ever found.
    TempDir m_dir;
    SystemFileStore m_files;
};

// A window in the normal state at 50, 60 with a 300 by 200 client area.
FakeWindow normalWindow()
{
    // These four values are what the next run's restore should give back, as the log in the first
    // test shows.
    FakeWindow window;
    window.left = 50;
    window.top = 60;
    window.width = 300;
    window.height = 200;
    return window;
}

} // namespace

// The first run has no file to restore from, so the opened window's log stays empty; close then
// writes both sections, and the second run applies them.
TEST_F(SettingsFileTest, FirstRunLeavesThisFileAndTheNextRunPutsTheWindowBack)
{
    // Before open there is no file: writes are dropped, reads give the default, and nothing is
    // made on disk, not even the config directory.
    SettingsFile unopened(m_files, pathText(directory()));
    unopened.writeValue("Main", "XPos", "1");
    EXPECT_EQ(unopened.readValue("Main", "XPos", "none"), "none");
    EXPECT_FALSE(fs::exists(m_dir / "config"));

    FakeWindow opened;
    FakeWindow closing = normalWindow();
    run(opened, closing);
    EXPECT_EQ(opened.log, "");
    EXPECT_EQ(readFile(file()),
              withSystemLineBreaks("[Main]\n"
                                   "Maximize=No\n"
                                   "Minimize=No\n"
                                   "XPos=50\n"
                                   "YPos=60\n"
                                   "Width=300\n"
                                   "Height=200\n"
                                   "\n"
                                   "[__Dont_Touch_Me__]\n"
                                   "Sectors=0\n"));

    // The log order is the restore order: position, then client size, then the minimized flag
    // last.
    FakeWindow reopened;
    run(reopened, closing);
    EXPECT_EQ(reopened.log,
              "setX 50, setY 60, setClientWidth 300, setClientHeight 200, setMinimized 0");
}

namespace {

// shape turns the normal closing window into the state under test; expected holds only the keys of
// Main after its header.
struct SaveCase {
    const char* name;
    const char* fixture;
    void (*shape)(FakeWindow& window);
    const char* expected;
};

// Matches the start of settings_normal.ini, notes and header, so normalFile gives the whole
// expected file.
constexpr const char* kNormalHead
    = "; Left by a run that ended in the normal state, with notes a person added: the notes and "
      "the\n"
      "; blank line before the next section come through every save unchanged.\n"
      "[Main]\n";
// Its leading line break is the blank line left before the bookkeeping section.
constexpr const char* kTail = "\n[__Dont_Touch_Me__]\nSectors=0\n";

std::string normalFile(const std::string& mainKeys)
{
    return kNormalHead + mainKeys + kTail;
}

} // namespace

// Closing in each state leaves exactly this file; notes and untouched lines stay.
TEST_F(SettingsFileTest, ClosingStateGivesThisFile)
{
    // Minimized or maximized drops XPos through Height; a fixed frame drops only Width and Height;
    // without positions, the file's XPos=10 and YPos=20 stay. The comment line inside Main keeps
    // its place in every case.
    const SaveCase cases[] = {
        {"normal_moved_and_resized", "settings_normal.ini", [](FakeWindow&) {},
         "Maximize=No\nMinimize=No\n; the position and the client size, in layout units\n"
         "XPos=50\nYPos=60\nWidth=300\nHeight=200\n"},
        {"minimized_removes_position_and_size", "settings_normal.ini",
         [](FakeWindow& w) { w.minimized = true; },
         "Maximize=No\nMinimize=Yes\n; the position and the client size, in layout units\n"},
        {"maximized_removes_position_and_size", "settings_normal.ini",
         [](FakeWindow& w) { w.maximized = true; },
         "Maximize=Yes\nMinimize=No\n; the position and the client size, in layout units\n"},
        {"fixed_frame_removes_size", "settings_normal.ini",
         [](FakeWindow& w) { w.resizable = false; },
         "Maximize=No\nMinimize=No\n; the position and the client size, in layout units\n"
         "XPos=50\nYPos=60\n"},
        {"desktop_without_positions_keeps_them", "settings_normal.ini",
         [](FakeWindow& w) { w.positions = false; },
         "Maximize=No\nMinimize=No\n; the position and the client size, in layout units\n"
         "XPos=10\nYPos=20\nWidth=300\nHeight=200\n"},
    };
    // The fixture is written again for each case, so no case sees another case's save.
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        putFile(fixture(c.fixture));
        FakeWindow opened;
        FakeWindow closing = normalWindow();
        c.shape(closing);
        run(opened, closing);
        EXPECT_EQ(readFile(file()), normalFile(c.expected));
    }
}

// The maximized fixture has no position or size keys, so the new ones go after Minimize, the last
// key of Main.
TEST_F(SettingsFileTest, ReopeningInTheNormalStateAddsPositionAndSizeInOrder)
{
    putFile(fixture("settings_maximized.ini"));
    FakeWindow opened;
    FakeWindow closing = normalWindow();
    run(opened, closing);
    // A default window is not maximized, so restore maximizes it; no setX comes before that.
    EXPECT_EQ(opened.log, "maximize, setMinimized 0");
    EXPECT_EQ(readFile(file()),
              "; Left by a run that ended maximized: no position or size. A run that ends in the "
              "normal state\n"
              "; adds them again after the last key of the section, in their order.\n"
              "[Main]\n"
              "Maximize=No\n"
              "Minimize=No\n"
              "XPos=50\n"
              "YPos=60\n"
              "Width=300\n"
              "Height=200\n"
                  + std::string(kTail));
}

namespace {

// main is appended under a [Main] header by the loop below.
struct RestoreCase {
    const char* name;
    const char* main; // the lines of section "Main"
    void (*shape)(FakeWindow& window);
    const char* log;
};

// Leaves the FakeWindow in its default state.
void asIs(FakeWindow&)
{}

} // namespace

// What restoring does to the window for each content of section "Main".
TEST_F(SettingsFileTest, RestoringAppliesThePlacement)
{
    // Maximize must read exactly Yes or No after unquoting, where trailing blanks go but leading
    // ones stay; otherwise nothing at all is applied. Only an exact Yes for Minimize gives
    // setMinimized 1. Numbers read like readWholeNumber: -2147483648 and below count as missing
    // and are skipped, and 99999999999 becomes 2147483647.
    const RestoreCase cases[] = {
        {"normal", "Maximize=No\nMinimize=No\nXPos=1\nYPos=2\nWidth=3\nHeight=4\n", asIs,
         "setX 1, setY 2, setClientWidth 3, setClientHeight 4, setMinimized 0"},
        {"maximized_after_layout_position", "Maximize=Yes\nMinimize=No\n", asIs,
         "maximize, setMinimized 0"},
        {"maximized_already", "Maximize=Yes\nMinimize=No\n",
         [](FakeWindow& w) { w.maximized = true; }, "setMinimized 0"},
        {"maximized_window_brought_back", "Maximize=No\nXPos=1\n",
         [](FakeWindow& w) { w.maximized = true; }, "showNormal, setX 1, setMinimized 0"},
        {"minimized", "Maximize=No\nMinimize=Yes\n", asIs, "setMinimized 1"},
        {"minimize_in_lower_case_is_no", "Maximize=No\nMinimize=yes\n", asIs, "setMinimized 0"},
        {"maximize_in_lower_case_ignores_all", "Maximize=yes\nXPos=1\nYPos=2\n", asIs, ""},
        {"maximize_with_other_text_ignores_all", "Maximize=No way\nXPos=1\n", asIs, ""},
        {"maximize_missing_ignores_all", "XPos=1\nYPos=2\n", asIs, ""},
        {"maximize_empty_ignores_all", "Maximize=\nXPos=1\n", asIs, ""},
        {"trailing_blank_inside_quotes_ignored", "Maximize=\"Yes \"\n", asIs,
         "maximize, setMinimized 0"},
        {"leading_blank_inside_quotes_counts", "Maximize=\" No\"\nXPos=1\n", asIs, ""},
        {"only_xpos", "Maximize=No\nXPos=7\n", asIs, "setX 7, setMinimized 0"},
        {"empty_and_odd_numbers", "Maximize=No\nXPos=\nYPos=abc\nWidth=12.7\nHeight= -3px\n", asIs,
         "setX 0, setY 0, setClientWidth 12, setClientHeight -3, setMinimized 0"},
        {"no_value_marker_and_below_count_as_missing",
         "Maximize=No\nXPos=-2147483648\nYPos=-99999999999\nWidth=99999999999\n", asIs,
         "setClientWidth 2147483647, setMinimized 0"},
        {"fixed_frame_ignores_size", "Maximize=No\nXPos=1\nWidth=3\nHeight=4\n",
         [](FakeWindow& w) { w.resizable = false; }, "setX 1, setMinimized 0"},
        {"desktop_without_positions", "Maximize=No\nXPos=1\nYPos=2\nWidth=3\n",
         [](FakeWindow& w) { w.positions = false; }, "setClientWidth 3, setMinimized 0"},
        {"other_section_only", "", asIs, ""},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The [Other] section placed first with its own Maximize=No shows that only Main's keys
        // are read.
        putFile(std::string("[Other]\nMaximize=No\n[Main]\n") + c.main);
        SettingsFile settings(m_files, pathText(directory()));
        settings.open("tarvello.INI");
        FakeWindow window;
        c.shape(window);
        settings.restoreWindow("Main", window);
        EXPECT_EQ(window.log, c.log);
    }
}

// Blanks and tabs are skipped first. Then one optional minus and the digits up to the first
// non-digit are read; a plus or a second minus gives 0. Large values stop at 2147483647;
// -2147483648 and anything lower give kNoValue.
TEST(WholeNumber, ReadsLikeTheSettingsFile)
{
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"  \t17", 17},
        {"007", 7},
        {"12.9", 12},
        {"3px", 3},
        {"-", 0},
        {"--5", 0},
        {"- 5", 0},
        {"+5", 0},
        {"", 0},
        {"abc", 0},
        {"5 6", 5},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999999", 2147483647},
        {"-2147483647", -2147483647},
        {"-2147483648", kNoValue},
        {"-2147483649", kNoValue},
        {"-99999999999999999999", kNoValue},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

// Only reading the bookkeeping leaves the file untouched: close writes nothing, so both the text
// and the file identity stay the same. After close, sectors() reports nullopt.
TEST_F(SettingsFileTest, BookkeepingEntriesComeBackUnchanged)
{
    putFile(fixture("bookkeeping.ini"));
    const std::string before = readFile(file());
    const std::string identity = fileIdentity(file());

    SettingsFile settings(m_files, pathText(directory()));
    settings.open("tarvello.INI");
    // Parts missing from an entry come back as empty strings, and an entry made of commas alone
    // gives all empty parts.
    const std::vector<SectorEntry> expected = {
        {"Family", "Item", "Type", 3},         {"Alone", "", "", 1}, {"Family", "Item", "", 2},
        {"Family", "", "Type,with,commas", 3}, {"", "", "", 3},
    };
    EXPECT_EQ(settings.sectors(), expected);
    settings.close();
    EXPECT_EQ(settings.sectors(), std::nullopt);

    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(fileIdentity(file()), identity);
}

namespace {

struct CountCase {
    const char* name;
    const char* section; // the lines of the bookkeeping section before the run
    const char* after;   // and after it
};

} // namespace

TEST_F(SettingsFileTest, BookkeepingCountAndEntries)
{
    // 120 characters are cut to 99 at close; the later parts ",i,t" are short and stay as they
    // are.
    const std::string longPart(120, 'f');
    const std::string cutLong = "Sectors=1\nSectors_1=" + longPart.substr(0, 99) + ",i,t\n";
    const std::string wasLong = "Sectors=1\nSectors_1=" + longPart + ",i,t\n";
    // A missing count is added as Sectors=0 after the existing lines, while a count that is not a
    // number is replaced where it stands. Missing entries are written as ---Unknown---. A count of
    // 65537 is taken modulo 65536, giving 1, so Sectors_2 is not read but stays in the file.
    const CountCase cases[] = {
        {"count_missing", "Sectors_1=a,b,c\n", "Sectors_1=a,b,c\nSectors=0\n"},
        {"count_not_a_number", "Sectors=abc\nSectors_1=a,b,c\n", "Sectors=0\nSectors_1=a,b,c\n"},
        {"count_zero", "Sectors=0\n", "Sectors=0\n"},
        {"entries_missing_read_as_unknown", "Sectors=3\nSectors_1=a,b,c\n",
         "Sectors=3\nSectors_1=a,b,c\nSectors_2=---Unknown---\nSectors_3=---Unknown---\n"},
        {"count_modulo_65536", "Sectors=65537\nSectors_1=x\nSectors_2=y\n",
         "Sectors=1\nSectors_1=x\nSectors_2=y\n"},
        {"quoted_entry_loses_its_quotes", "Sectors=1\nSectors_1=\"a,b\"\n",
         "Sectors=1\nSectors_1=a,b\n"},
        {"parts_cut_to_99_characters", wasLong.c_str(), cutLong.c_str()},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the whole file again, so its text is only the bookkeeping section.
        putFile(std::string("[__Dont_Touch_Me__]\n") + c.section);
        SettingsFile settings(m_files, pathText(directory()));
        settings.open("tarvello.INI");
        settings.close();
        EXPECT_EQ(readFile(file()), std::string("[__Dont_Touch_Me__]\n") + c.after);
    }
}

// A count of -1 is 65535 entries, all unknown: open and close stay quick and write them all.
TEST_F(SettingsFileTest, LargestCountIsReadAndWrittenInOneGo)
{
    // -1 taken modulo 65536 gives 65535 entries. The only stored one, Sectors_2, lands at index 1
    // and all the others are unknown.
    putFile("[__Dont_Touch_Me__]\nSectors=-1\nSectors_2=kept\n");
    SettingsFile settings(m_files, pathText(directory()));
    settings.open("tarvello.INI");
    ASSERT_EQ(settings.sectors()->size(), 65535u);
    EXPECT_EQ(settings.sectors()->at(1).family, "kept");
    settings.close();
    const std::string text = readFile(file());
    const std::string keys[] = {"Sectors", "Sectors_2", "Sectors_65535"};
    // findProfileValues looks up all three keys at once, and the results come back in the order of
    // keys.
    const auto values = findProfileValues(text, "__Dont_Touch_Me__", keys);
    EXPECT_EQ(values[0], "65535");
    EXPECT_EQ(values[1], "kept");
    EXPECT_EQ(values[2], "---Unknown---");
}

// Which file open's name gives, with and without a configuration directory.
TEST_F(SettingsFileTest, NameGivesTheFile)
{
    // A bare name is joined to the directory, while any name that contains a directory part,
    // absolute or relative, is used as given. With no directory, a bare name gives no file. An
    // empty name gives no file either. Names are cut to 259 characters before they are joined.
    const struct {
        const char* name;
        fs::path directory;
        std::string fileName;
        fs::path expected;
    } cases[] = {
        {"bare_name_in_the_directory", "/somewhere/tarvello", "tarvello.INI",
         "/somewhere/tarvello/tarvello.INI"},
        {"name_with_a_directory_is_a_path", "/somewhere/tarvello", "/etc/other.INI",
         "/etc/other.INI"},
        {"relative_name_with_a_directory_is_a_path", "/somewhere/tarvello", "sub/other.INI",
         "sub/other.INI"},
        {"path_without_a_directory", "", "/etc/other.INI", "/etc/other.INI"},
        {"bare_name_without_a_directory_is_no_file", "", "tarvello.INI", ""},
        {"no_name", "/somewhere/tarvello", "", ""},
        {"name_kept_to_259_characters", "/somewhere/tarvello", std::string(300, 'n'),
         fs::path("/somewhere/tarvello") / std::string(259, 'n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFile settings(m_files, pathText(c.directory));
        // Before open, path() is always empty, whatever directory was given.
        EXPECT_EQ(settings.path(), "");
        settings.open(c.fileName);
        EXPECT_EQ(fs::path(settings.path()), c.expected);
    }
}
