// The command-line modes in-process: values taken by the forms' rules,
// all-or-nothing saves, findings of --check, default sets as the Default
// menu gives them, and usage errors that touch nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/settings_cli.h"
#include "app_fixture.h"
#include "screen/key_codes.h"
#include "settings/config_file.h"
#include "support/scratch_dir.h"

namespace plv::test {
namespace {

namespace fs = std::filesystem;

// Holds what one in-process command gives back: its exit status and all text it sent to its out
// and err sinks, each kept in order.
struct cli_result {
    int status;
    std::string out;
    std::string err;
};

// Runs one command as the plvset tool would, but in this process. It points the environment's out
// and err at the result, fixes the version at "9.8.7" (HelpAndVersion expects "plvset 9.8.7") and
// hands path on as the PATH to search. If parsing reports an error it calls usage_error, and
// otherwise it calls run_settings_command.
cli_result run_cli(std::initializer_list<std::string_view> args, std::string path = "") {
    cli_result r{};
    cli_env env;
    // The sinks capture r by reference, which holds because env is a local that ends with this
    // call.
    env.out = [&](std::string_view s) { r.out.append(s); };
    env.err = [&](std::string_view s) { r.err.append(s); };
    env.path = std::move(path);
    env.version = "9.8.7";
    // These views point into the caller's arguments, such as a concatenated "NAME=VALUE"
    // temporary. Those live until the caller's full expression ends, which is after run_cli
    // returns.
    const std::vector<std::string_view> v(args);
    const parsed_command_line parsed = parse_command_line(v);
    r.status = parsed.error.empty() ? run_settings_command(parsed.cmd, env) : usage_error(env, parsed.error);
    return r;
}

// What the first Save after a start without a file writes, loaded again and
// saved: every value at its full length.
std::string default_file() {
    // Gives the defaults as a load and re-Save would write them. It formats the startup defaults,
    // reads that text back into the same block, and formats again.
    settings_block b;
    b.apply_startup_defaults();
    // Reading the formatted text back widens every value to its full length, so the second format
    // differs from the first. SetWithoutAFileCreatesItAsTheFirstSaveWould pins the first format at
    // 595 bytes.
    read_settings_text(b, format_settings(b));
    return format_settings(b);
}

// The file with line `line` (counted from 1) replaced.
std::string with_line(std::string file, int line, const std::string& text) {
    // Splits on CRLF. The piece after the last CRLF is kept even when it is empty, so a file
    // ending in CRLF keeps that ending when joined again.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(file.substr(start, end - start));
    lines.push_back(file.substr(start));
    lines[static_cast<std::size_t>(line - 1)] = text;
    std::string out;
    // Puts CRLF between pieces only, so the join gives back exactly the endings the split found.
    for (std::size_t i = 0; i < lines.size(); ++i) out += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
    return out;
}

// Each test gets a scratch directory of its own. The commands find PLOVIK.CFG there because
// cwd_guard is built on that directory.
class SettingsCli : public ::testing::Test {
protected:
    // Reads the PLOVIK.CFG that the commands read and write when no --file is given.
    std::string cfg() const { return read_file(dir / "PLOVIK.CFG"); }
    // Gives the name of every entry in the directory. Tests compare these sets to show that a
    // command created or removed nothing.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }

    // Each test runs in a scratch directory of its own.
    const scratch_dir scratch{"plvset-cli"};
    // Members are built in the order they are declared: scratch first, then dir from
    // scratch.path(), then here from dir. Moving these declarations would build one from a member
    // not yet made.
    const fs::path dir = scratch.path();
    const cwd_guard here{dir};
};

// Every setting: a value its field takes (and what --get gives back), and
// values outside its picture, range or list.
struct setting_case {
    // The name as --set and --get accept it.
    const char* name;
    // The value given to --set.
    const char* valid;
    // What --get prints after that --set: upper-cased and with blanks dropped where the field does
    // so, e.g. "out file.plt" becomes "OUTFILE.PLT".
    const char* stored;
    // Each of these values must make --set exit with status 1 and leave the file as it was.
    std::vector<const char*> refused;
};

// A function-local static, built once on the first call and shared by both tests that use the
// table.
const std::vector<setting_case>& setting_cases() {
    static const std::vector<setting_case> cases{
        {"sort_mode", "no", "NO", {"X", "maybe"}},
        {"max_rel_move", "12345", "12345", {"123456", "12a", ""}},
        {"nearzeromovedelta", "0.020", "0.020", {"0.001", "1,5", "12.5"}},
        {"pen_width_move_delta", "1.5", "1.5", {"0.000", "a"}},
        {"vector_resync_count", "12", "12", {"1234", "abc", "   "}},
        {"check_circle_radius", "2.500", "2.500", {"0.005"}},
        {"short_near_vector_lengh", "10.50", "10.50", {"00.00", "100.5"}},
        {"lt_divider", "3.500", "3.500", {"x", "0.009"}},
        {"ignore_IP_cmd", "yes", "YES", {"maybe", "1"}},
        {"collapse_rectangles", "Y", "YES", {"1"}},
        {"swap_poly_to_disc", "no", "NO", {"OK"}},
        {"polygon_swap_drive", "d", "d", {"1", "CD"}},
        {"polygon_swap_threshold", "100", "100", {"1000", ""}},
        {"print_poly_swap_stats", "yes", "YES", {"?"}},
        {"no_lables_flag", "YES", "YES", {"X"}},
        {"ignore_single_space_lables", "n", "NO", {"X"}},
        {"print_label_stats", "Yes", "YES", {"X"}},
        {"default_font_99", "NO", "NO", {"X"}},
        {"pos_lables_rel", "n", "NO", {"X"}},
        {"label_resync_count", "7", "7", {"-1", "1000"}},
        {"max_number_lables", "1500", "1500", {"5000", "9", "1"}},
        {"label_buffer_space", "48", "48", {"65", "2", "100"}},
        {"buffered_serial_io", "yes", "YES", {"X"}},
        {"buffered_serial_io_buf", "30", "30", {"33", "2"}},
        {"set_serial_params", "y", "YES", {"X"}},
        {"serial_io_baud", "38400", "38400", {"9601", "96"}},
        {"serial_io_parity", "even", "EVEN", {"MARK", "E"}},
        {"serial_io_stop_bits", "2", "2", {"3", "12"}},
        {"serial_data_size", "7", "7", {"6"}},
        {"default_output_file", "out file.plt", "OUTFILE.PLT", {"NAME-TOO-LONG1"}},
        {"rename_output_to_input", "n", "NO", {"X"}},
        {"add_output_to_zip", "yes", "YES", {"X"}},
        {"zip_program_name", "pkzip", "PKZIP", {"pk-zip", "123"}},
        {"zip_program_commands", "-a -ex", "-A -EX", {"123456789012"}},
        {"zip_file", "my plots", "MYPLOTS", {"toolongname"}},
    };
    return cases;
}

// Every name in setting_table must have a case here, so a setting added without one fails this
// test. Case names missing from the table are not checked.
TEST(SettingsCliTable, CoversEverySetting) {
    std::set<std::string> names;
    for (const auto& c : setting_cases()) names.insert(c.name);
    for (const setting_info& s : setting_table()) EXPECT_TRUE(names.count(s.name)) << s.name;
}

// For each setting: start from a fresh default file, set the valid value silently, and read back
// the stored form. Setting that stored form again must leave the file's bytes unchanged. Each
// refused value then exits 1, names what the field takes, and leaves the file untouched.
TEST_F(SettingsCli, EverySettingTakesItsValidValueAndRefusesTheOthers) {
    for (const setting_case& c : setting_cases()) {
        SCOPED_TRACE(c.name);
        // Rewritten for each setting, so no earlier case's value carries over into the next.
        write_file(dir / "PLOVIK.CFG", default_file());
        const cli_result set = run_cli({"--set", std::string(c.name) + "=" + c.valid});
        EXPECT_EQ(set.status, 0) << set.err;
        EXPECT_EQ(set.out + set.err, "");
        const cli_result get = run_cli({"--get", c.name});
        EXPECT_EQ(get.status, 0);
        EXPECT_EQ(get.out, std::string(c.stored) + "\n");
        // What --get gives back is taken again unchanged.
        const std::string before = cfg();
        // The stored form must be taken again as it is; otherwise --get output could not be fed
        // back to --set.
        EXPECT_EQ(run_cli({"--set", std::string(c.name) + "=" + c.stored}).status, 0);
        EXPECT_EQ(cfg(), before);

        for (const char* bad : c.refused) {
            SCOPED_TRACE(bad);
            const cli_result r = run_cli({"--set", std::string(c.name) + "=" + bad});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(std::string(c.name) + " takes "), std::string::npos) << r.err;
            // A refused value must not write the file, not even partly.
            EXPECT_EQ(cfg(), before);
        }
    }
}

// Values in range that a digit-by-digit comparison would clamp: the range
// checks compare numbers.
TEST_F(SettingsCli, InRangeValuesAreTakenAsNumbers) {
    write_file(dir / "PLOVIK.CFG", default_file());
    // Three assignments in one --set. Each must be taken as given and must not be clamped to a
    // range end.
    const cli_result r = run_cli({"--set", "buffered_serial_io_buf=16", "max_number_lables=500", "label_buffer_space=16"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(run_cli({"--get", "buffered_serial_io_buf"}).out, "16\n");
    EXPECT_EQ(run_cli({"--get", "max_number_lables"}).out, "500\n");
    EXPECT_EQ(run_cli({"--get", "label_buffer_space"}).out, "16\n");
}

TEST_F(SettingsCli, ARefusedValueMessageNamesWhatTheFieldTakes) {
    write_file(dir / "PLOVIK.CFG", default_file());
    // The message has three parts: the NAME=VALUE word, the reason (here the value the form would
    // clamp 5000 to), and what the field takes.
    EXPECT_EQ(run_cli({"--set", "max_number_lables=5000"}).err,
              "plvset: max_number_lables=5000: out of range (the form would make it \"2000\"); "
              "max_number_lables takes up to 4 digits (picture 9999), 10 to 2000\n");
    EXPECT_EQ(run_cli({"--set", "serial_io_parity=mark"}).err,
              "plvset: serial_io_parity=mark: not in its list; serial_io_parity takes one of NONE, EVEN, ODD\n");
    EXPECT_EQ(run_cli({"--set", "ignore_IP_cmd=ok"}).err,
              "plvset: ignore_IP_cmd=ok: refused by its field; ignore_IP_cmd takes YES or NO (a first letter Y or N)\n");
}

TEST_F(SettingsCli, SeveralValuesAreAllOrNothing) {
    write_file(dir / "PLOVIK.CFG", default_file());
    const std::string before = cfg();
    // Two of the four assignments are valid and two are refused. The whole command fails, so
    // neither valid value may be written.
    const cli_result bad = run_cli({"--set", "serial_io_baud=19200", "zip_file=plots", "serial_io_stop_bits=5",
                                    "max_rel_move=abc"});
    EXPECT_EQ(bad.status, 1);
    // Each refused value is named; nothing is written.
    EXPECT_NE(bad.err.find("serial_io_stop_bits=5"), std::string::npos);
    EXPECT_NE(bad.err.find("max_rel_move=abc"), std::string::npos);
    // Only the refused assignments are named; the valid serial_io_baud assignment does not appear.
    EXPECT_EQ(bad.err.find("serial_io_baud"), std::string::npos);
    EXPECT_EQ(cfg(), before);

    // --set repeated and further NAME=VALUE words alike; the last of one
    // name wins.
    const cli_result good = run_cli({"--set", "serial_io_baud=19200", "--set=zip_file=plots", "--", "sort_mode=n",
                                     "serial_io_baud=110"});
    EXPECT_EQ(good.status, 0) << good.err;
    // sort_mode is the first setting in file order, so --list starts with it. "sort_mode=NO\n" is
    // 13 characters.
    EXPECT_EQ(run_cli({"--list"}).out.substr(0, 13), "sort_mode=NO\n");
    // The name is matched whatever its case, and the value prints as stored.
    EXPECT_EQ(run_cli({"--get", "SERIAL_IO_BAUD"}).out, "110\n");
    EXPECT_EQ(run_cli({"--get", "zip_file"}).out, "PLOTS\n");
}

TEST_F(SettingsCli, SetWithoutAFileCreatesItAsTheFirstSaveWould) {
    // No file exists yet, so --set starts from the startup defaults and creates the file.
    ASSERT_EQ(run_cli({"--set", "sort_mode=yes"}).status, 0);
    settings_block defaults;
    defaults.apply_startup_defaults();
    // The new file equals the formatted startup defaults, so sort_mode=yes left them unchanged.
    EXPECT_EQ(cfg(), format_settings(defaults));
    EXPECT_EQ(cfg().size(), 595u);
}

TEST_F(SettingsCli, FileOptionReadsAndWritesThatFileOnly) {
    fs::create_directory(dir / "conf");
    // --apply creates conf/site.cfg there, and nothing is written in the current directory.
    ASSERT_EQ(run_cli({"--file", "conf/site.cfg", "--apply", "orcad"}).status, 0);
    EXPECT_EQ(run_cli({"--file=conf/site.cfg", "--get", "lt_divider"}).out, "3.500\n");
    EXPECT_FALSE(fs::exists(dir / "PLOVIK.CFG"));
    // Reading a file that is not there is an error, not the defaults.
    const cli_result r = run_cli({"--file", "conf/none.cfg", "--list"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "plvset: conf/none.cfg: No such file or directory\n");
}

TEST_F(SettingsCli, FileFoundAlongPathIsReadAndSavedBackThere) {
    fs::create_directory(dir / "bin");
    // The file exists only in bin, and that directory is passed as the search path.
    write_file(dir / "bin" / "PLOVIK.CFG", default_file());
    const std::string path = (dir / "bin").string();
    // The value is written back to bin/PLOVIK.CFG, the file the search found.
    ASSERT_EQ(run_cli({"--set", "zip_file=x"}, path).status, 0);
    EXPECT_EQ(run_cli({"--get", "zip_file"}, path).out, "X\n");
    EXPECT_FALSE(fs::exists(dir / "PLOVIK.CFG"));
}

TEST_F(SettingsCli, ListPrintsEverySettingInFileOrder) {
    write_file(dir / "PLOVIK.CFG", with_line(default_file(), 2, "NO           "));
    const cli_result r = run_cli({"--list"});
    EXPECT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string line;
    std::size_t i = 0;
    while (std::getline(lines, line)) {
        // Stops before indexing past the table when --list prints more lines than there are
        // settings.
        ASSERT_LT(i, cfg_field_table().size());
        const std::string name = info(cfg_field_table()[i++].id).name;
        EXPECT_EQ(line.substr(0, name.size() + 1), name + "=");
        // Trailing blanks are dropped from each value, while leading ones stay, as
        // vector_resync_count shows.
        EXPECT_NE(line.back(), ' ') << line;
    }
    EXPECT_EQ(i, cfg_field_table().size());
    EXPECT_EQ(r.out.substr(0, 13), "sort_mode=NO\n");
    EXPECT_NE(r.out.find("\nvector_resync_count=  5\n"), std::string::npos);  // leading blanks stay
}

// Neither form of the defaults may give a finding, nor may the file after any --apply set.
TEST_F(SettingsCli, CheckFindsNothingInTheDefaultsAndEverySet) {
    settings_block b;
    b.apply_startup_defaults();
    EXPECT_EQ(check_settings_text("PLOVIK.CFG", format_settings(b)), std::vector<std::string>{});
    EXPECT_EQ(check_settings_text("PLOVIK.CFG", default_file()), std::vector<std::string>{});
    for (const char* set : {"autocad", "orcad", "pointline", "schema", "default-cad", "serial"}) {
        SCOPED_TRACE(set);
        write_file(dir / "PLOVIK.CFG", default_file());
        ASSERT_EQ(run_cli({"--apply", set}).status, 0);
        const cli_result r = run_cli({"--check"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out + r.err, "");
    }
}

TEST_F(SettingsCli, CheckReportsEachSeededFaultWithItsLine) {
    std::string f = default_file();
    f = with_line(f, 1, "PLOVIK CONFIG");                  // header
    f = with_line(f, 2, "MAY          ");                  // sort_mode
    f = with_line(f, 3, "16000X");                         // max_rel_move: longer than its setting
    f = with_line(f, 4, "0,010          ");                // nearzeromovedelta: the point's column
    f = with_line(f, 14, "             ");                 // polygon_swap_threshold: blank
    f = with_line(f, 20, "yes          ");                 // pos_lables_rel: rewritten to YES
    f = with_line(f, 22, "5000          ");                // max_number_lables: out of range
    f = with_line(f, 27, "9601           ");               // serial_io_baud: not in the list
    f = with_line(f, 34, "pk1zip            ");            // zip_program_name: not letters
    f = with_line(f, 37, "FIN");                           // END
    write_file(dir / "faulty.cfg", f);
    const std::string before = read_file(dir / "faulty.cfg");

    const cli_result r = run_cli({"--file", "faulty.cfg", "--check"});
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> got;
    std::istringstream lines(r.out);
    // Keeps each finding up to its second ": ". For example, "faulty.cfg:22: max_number_lables:
    // \"5000\" is ..." is cut to "faulty.cfg:22: max_number_lables".
    for (std::string line; std::getline(lines, line);) got.push_back(line.substr(0, line.find(": ", line.find(": ") + 2)));
    const std::vector<std::string> want{
        "faulty.cfg:1: header",
        "faulty.cfg:2: sort_mode",
        "faulty.cfg:3: max_rel_move",
        "faulty.cfg:4: nearzeromovedelta",
        "faulty.cfg:14: polygon_swap_threshold",
        "faulty.cfg:20: pos_lables_rel",
        "faulty.cfg:22: max_number_lables",
        "faulty.cfg:27: serial_io_baud",
        "faulty.cfg:34: zip_program_name",
        "faulty.cfg:37: END",
    };
    EXPECT_EQ(got, want) << r.out;
    EXPECT_NE(r.out.find("faulty.cfg:22: max_number_lables: \"5000\" is out of range and would become \"2000\""),
              std::string::npos);
    EXPECT_NE(r.out.find("faulty.cfg:4: nearzeromovedelta: \"0,010\" would be rewritten to \"0.010\""), std::string::npos);
    // --check only reports; the file's bytes stay as they were.
    EXPECT_EQ(read_file(dir / "faulty.cfg"), before);
}

TEST_F(SettingsCli, CheckReportsAFileCutShortOnce) {
    const std::string full = default_file();
    // Lines 1 to 20 and nothing more.
    std::size_t cut = 0;
    for (int i = 0; i < 20; ++i) cut = full.find("\r\n", cut) + 2;
    write_file(dir / "PLOVIK.CFG", full.substr(0, cut));
    const cli_result r = run_cli({"--file", "PLOVIK.CFG", "--check"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "PLOVIK.CFG:21: label_resync_count: the file ends before this setting; 16 settings have no line and "
              "keep their defaults\n");

    // All settings but no END.
    write_file(dir / "PLOVIK.CFG", full.substr(0, full.rfind("END")));
    EXPECT_EQ(run_cli({"--file", "PLOVIK.CFG", "--check"}).out, "PLOVIK.CFG:37: END: missing; the file ends after line 36\n");
}

TEST_F(SettingsCli, CheckNeedsAFile) {
    // With no --file, and neither the scratch directory nor the path holding PLOVIK.CFG, --check
    // fails and creates nothing.
    const cli_result r = run_cli({"--check"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "plvset: no PLOVIK.CFG in the current directory or along PATH\n");
    EXPECT_TRUE(entries().empty());
}

TEST_F(SettingsCli, UsageErrorsGiveStatus2AndTouchNothing) {
    write_file(dir / "PLOVIK.CFG", with_line(default_file(), 4, "0.5            "));
    const std::string before = cfg();
    const std::set<std::string> files = entries();
    const std::vector<std::vector<std::string_view>> cases{
        {"--bogus"},
        {"-x"},
        {"--get"},
        {"--get", "nosuch"},
        {"--list", "--check"},
        {"--set", "nosuch=1"},
        {"--set", "zip_file=x", "no_equals_sign"},
        {"--apply", "nosuchset"},
        {"--list=x"},
        {"--list", "extra"},
        {"stray"},
        {"--file"},
        {"--li", "--set", "zip_file=x"},
    };
    // Runs without run_cli because each case is a vector of arguments, not an initializer list.
    // Every case must exit 2, print only a "plvset: " error with the help hint, and leave the file
    // and the directory listing unchanged.
    for (const auto& args : cases) {
        cli_result r{};
        cli_env env;
        env.out = [&](std::string_view s) { r.out.append(s); };
        env.err = [&](std::string_view s) { r.err.append(s); };
        const parsed_command_line parsed = parse_command_line(args);
        r.status = parsed.error.empty() ? run_settings_command(parsed.cmd, env) : usage_error(env, parsed.error);
        // The trace names only the first argument of the case.
        SCOPED_TRACE(args.front());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, 8), "plvset: ");
        EXPECT_NE(r.err.find("Try 'plvset --help'"), std::string::npos);
        EXPECT_EQ(cfg(), before);
        EXPECT_EQ(entries(), files);
    }
}

TEST(CommandLineParse, GnuFormsOfTheOptions) {
    auto parse = [](std::initializer_list<std::string_view> a) {
        const std::vector<std::string_view> v(a);
        return parse_command_line(v);
    };
    // With no arguments, and with only --file, the mode is the editor.
    EXPECT_EQ(parse({}).cmd.mode, cli_mode::editor);  // no arguments: the editor, as always
    const auto file_only = parse({"--file", "x.cfg"});
    EXPECT_EQ(file_only.cmd.mode, cli_mode::editor);
    EXPECT_EQ(file_only.cmd.file, "x.cfg");
    EXPECT_EQ(parse({"--fi=y.cfg", "--ch"}).cmd.mode, cli_mode::check);  // unambiguous beginnings
    EXPECT_EQ(parse({"--fi=y.cfg", "--ch"}).cmd.file, "y.cfg");
    EXPECT_EQ(parse({"-h"}).cmd.mode, cli_mode::help);
    EXPECT_EQ(parse({"-V"}).cmd.mode, cli_mode::version);
    EXPECT_EQ(parse({"--get=zip_file"}).cmd.get_name, "zip_file");
    // --file always takes the next word as its value, even one that looks like an option.
    EXPECT_EQ(parse({"--file", "--list"}).cmd.file, "--list");  // an option's value may start with a dash
    // After "--" every word is read as an assignment, so "--list" is refused for having no '='.
    EXPECT_EQ(parse({"--", "--list"}).error, "unexpected argument '--list'");
    // "--s" is taken as --set, and the next word becomes its assignment.
    EXPECT_EQ(parse({"--s", "a=1"}).cmd.assignments, std::vector<std::string>{"a=1"});
    EXPECT_EQ(parse({"--nosuch"}).error, "unrecognized option '--nosuch'");
    EXPECT_EQ(parse({"--help=1"}).error, "option '--help' doesn't allow an argument");
    EXPECT_TRUE(parse({}).cmd.mouse);
    EXPECT_FALSE(parse({"--no-mouse"}).cmd.mouse);
    EXPECT_EQ(parse({"--no-mouse", "--file", "x.cfg"}).cmd.mode, cli_mode::editor);
    EXPECT_EQ(parse({"--no-mouse=1"}).error, "option '--no-mouse' doesn't allow an argument");
}

// The help text must mention every option and an example. Neither --version nor --help creates a
// file.
TEST_F(SettingsCli, HelpAndVersion) {
    const cli_result v = run_cli({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "plvset 9.8.7\n");
    const cli_result h = run_cli({"-h"});
    EXPECT_EQ(h.status, 0);
    for (const char* opt : {"--file", "--no-mouse", "--list", "--get", "--set", "--apply", "--check", "--help",
                            "--version", "Example:"})
        EXPECT_NE(h.out.find(opt), std::string::npos) << opt;
    EXPECT_TRUE(entries().empty());
}

// --apply writes the same bytes as the Default menu's item followed by Save.
class ApplySets : public AppTest {};

// Runs the whole program on a file with three hand-edited lines, so values a set leaves alone can
// be seen. It picks each Default item, Sorts, then Saves, and checks that --apply on the same
// start file writes the same bytes.
TEST_F(ApplySets, ApplyMatchesTheDefaultMenuByteForByte) {
    using namespace plv::keys;
    // A file with hand-edited values, so that what the set leaves alone shows.
    std::string start = with_line(default_file(), 9, "2.000          ");  // lt_divider
    start = with_line(start, 25, "16          ");                       // buffered_serial_io_buf
    start = with_line(start, 36, "PLOTS             ");                 // zip_file
    const struct {
        const char* set;
        int downs;
        int notices;  // keys that dismiss what the item shows
    } cases[] = {{"autocad", 0, 1}, {"orcad", 1, 1}, {"pointline", 2, 1}, {"schema", 3, 1},
                 {"default-cad", 4, 1}, {"serial", 5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        write_file(dir / "PLOVIK.CFG", start);
        // From the opening screen: ESC reaches the bar, Right moves to Default, and Enter opens
        // its pull-down.
        port.feed({esc, right, enter});
        for (int i = 0; i < c.downs; ++i) port.feed({down});
        port.feed({enter});
        for (int i = 0; i < c.notices; ++i) port.feed({enter});
        port.feed({esc, 's', 's', enter, esc});  // Sort, then Save; ESC ends
        ASSERT_EQ(run(), 0);
        const std::string by_menu = read_file(dir / "PLOVIK.CFG");
        // The menu must have changed the file. Otherwise the byte match below would hold even if
        // neither path applied anything.
        ASSERT_NE(by_menu, start);

        write_file(dir / "PLOVIK.CFG", start);
        // The same start file is written again first, so both paths begin from identical bytes.
        ASSERT_EQ(run_cli({"--apply", c.set}).status, 0);
        EXPECT_EQ(read_file(dir / "PLOVIK.CFG"), by_menu);
    }
}

TEST_F(ApplySets, EditorFileOptionReadsAndSavesThatFile) {
    using namespace plv::keys;
    write_file(dir / "site.cfg", with_line(default_file(), 9, "3.500          "));
    port.feed({esc});
    // The keys and checks on port take effect only inside run below, after the hook has set
    // cfg_file_option to site.cfg.
    port.then([&] { EXPECT_EQ(prog->settings.value(setting_id::lt_divider), "3.500"); });
    port.feed({'c', enter, enter, 's', enter, esc});  // Compress, then Save
    ASSERT_EQ(run([](program& p) { p.cfg_file_option = "site.cfg"; }), 0);
    EXPECT_EQ(read_file(dir / "site.cfg").substr(30, 15), "NO           \r\n");
    EXPECT_FALSE(fs::exists(dir / "PLOVIK.CFG"));
}

TEST_F(ApplySets, InstalledHelpFileIsUsedAfterTheSearch) {
    using namespace plv::keys;
    // The renamed help file is not found by the search; only the path given below leads to it.
    fs::rename(dir / "plovik.hlp", dir / "installed.hlp");
    port.feed({esc, esc});
    EXPECT_EQ(run([&](program& p) { p.installed_help_file = (dir / "installed.hlp").string(); }), 0);
    // Without it the start fails as before.
    port.feed({esc, esc});
    // With a path where no file exists the start fails with status 1 and its message in env.out.
    EXPECT_EQ(run([&](program& p) { p.installed_help_file = (dir / "none.hlp").string(); }), 1);
    EXPECT_NE(env.out.find("Unable to find PLOVIK.HLP"), std::string::npos);
}

}  // namespace
}  // namespace plv::test
