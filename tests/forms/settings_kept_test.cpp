// Opening a form and leaving it without typing changes no setting: every
// form, over every built-in set and a hand-made file of other valid values,
// left with ESC at once, with Enter through every field, or with Down
// through every field and then ESC. Then the same walks over random valid
// values drawn from each field's picture, range and list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "form_fixture.h"
#include "forms/forms.h"
#include "settings/config_file.h"

namespace plv::test {
namespace {

namespace k = plv::keys;

struct form_case {
    const char* name;
    form_routine routine;
    int fields;
};

constexpr std::array<form_case, 5> all_forms{{
    {"GeneralData", general_data_form, 8},
    {"SwapFile", swap_file_form, 5},
    {"Lables", lables_form, 8},
    {"SerialPort", serial_port_form, 7},
    {"DiscParameters", disc_parameters_form, 6},
}};

enum class walk { esc_at_once, enter_through, down_through_then_esc };

std::vector<int> walk_keys(walk w, int fields) {
    switch (w) {
    case walk::esc_at_once: return {k::esc};
    case walk::enter_through: return std::vector<int>(static_cast<std::size_t>(fields), k::enter);
    case walk::down_through_then_esc: {
        // Down on the last field stays there.
        std::vector<int> keys(static_cast<std::size_t>(fields), k::down);
        keys.push_back(k::esc);
        return keys;
    }
    }
    return {};
}

const char* walk_name(walk w) {
    switch (w) {
    case walk::esc_at_once: return "EscAtOnce";
    case walk::enter_through: return "EnterThrough";
    case walk::down_through_then_esc: return "DownThroughThenEsc";
    }
    return "";
}

// A PLOVIK.CFG made by hand: values in file order, none of them a default,
// each within what its field's picture, range or list admits; among them a
// thirteen-character output file name and program parameters longer than
// their field shows.
std::string hand_made_file() {
    const char* values[] = {
        "NO ",             // sort_mode
        "250  ",           // max_rel_move
        "0.500",           // nearzeromovedelta
        "1.250",           // pen_width_move_delta
        "120",             // vector_resync_count
        "0.010",           // check_circle_radius
        "12.50",           // short_near_vector_lengh
        "9.999",           // lt_divider
        "YES",             // ignore_IP_cmd
        "YES",             // collapse_rectangles
        "NO ",             // swap_poly_to_disc
        "d",               // polygon_swap_drive
        "  7",             // polygon_swap_threshold
        "YES",             // print_poly_swap_stats
        "YES",             // no_lables_flag
        "NO ",             // ignore_single_space_lables
        "YES",             // print_label_stats
        "NO ",             // default_font_99
        "NO ",             // pos_lables_rel
        "999",             // label_resync_count
        "500 ",            // max_number_lables
        "7 ",              // label_buffer_space
        "YES",             // buffered_serial_io
        "16",              // buffered_serial_io_buf
        "YES",             // set_serial_params
        "2400 ",           // serial_io_baud
        "EVEN",            // serial_io_parity
        "2",               // serial_io_stop_bits
        "7",               // serial_data_size
        "PLOVIK_OUT.PL",   // default_output_file
        "NO ",             // rename_output_to_input
        "YES",             // add_output_to_zip
        "PKZIP   ",        // zip_program_name
        "-EX -RP C:\\TMP", // zip_program_commands
        "ARCHIVE ",        // zip_file
    };
    std::string text = std::string(cfg_header) + "\r\n";
    for (const char* v : values) text += std::string(v) + "          \r\n";
    return text + "END";
}

struct file_case {
    const char* name;
    settings_block (*make)();
};

settings_block startup() {
    settings_block s;
    s.apply_startup_defaults();
    return s;
}

template <std::size_t i>
settings_block vendor() {
    settings_block s = startup();
    s.apply(vendor_default_sets()[i]);
    return s;
}

settings_block hand_made() {
    settings_block s = startup();
    read_settings_text(s, hand_made_file());
    return s;
}

// The serial set applied over the hand-made file.
settings_block serial_over_hand_made() {
    settings_block s = hand_made();
    s.apply_serial_defaults();
    return s;
}

const std::array<file_case, 8> all_files{{
    {"Defaults", startup},
    {"AutoCad", vendor<0>},
    {"ORCAD", vendor<1>},
    {"PointLineCADD", vendor<2>},
    {"Schema", vendor<3>},
    {"DefaultCAD", vendor<4>},
    {"SerialSet", serial_over_hand_made},
    {"HandMade", hand_made},
}};

void PrintTo(const form_case& c, std::ostream* os) { *os << c.name; }
void PrintTo(const file_case& c, std::ostream* os) { *os << c.name; }
void PrintTo(walk w, std::ostream* os) { *os << walk_name(w); }

class SettingsKeptForms : public FormFixture {
protected:
    // Runs one form over `start` with the walk's keys; the settings after.
    settings_block walk_form(const form_case& form, const settings_block& start, walk w) {
        settings = start;
        const int bells = port.bells();
        port.feed(walk_keys(w, form.fields));
        EXPECT_TRUE(run([&] { form.routine(con, settings); })) << "the form did not end";
        EXPECT_EQ(port.bells(), bells) << "a key was refused";
        EXPECT_EQ(con.layer.open_count(), 1) << "the form window is still open";
        return settings;
    }

    // Names the settings that differ, with both values.
    static std::string differences(const settings_block& want, const settings_block& got) {
        std::string out;
        for (const auto& s : setting_table())
            if (std::string_view(want.field(s.id), static_cast<std::size_t>(s.width)) !=
                std::string_view(got.field(s.id), static_cast<std::size_t>(s.width)))
                out += std::string(s.name) + ": \"" + want.value(s.id) + "\" became \"" + got.value(s.id) + "\"\n";
        return out;
    }
};

class SettingsKeptWalk : public SettingsKeptForms,
                           public ::testing::WithParamInterface<std::tuple<form_case, file_case, walk>> {};

TEST_P(SettingsKeptWalk, EverySettingStaysByteIdentical) {
    const auto& [form, file, w] = GetParam();
    const settings_block start = file.make();
    const settings_block after = walk_form(form, start, w);
    EXPECT_TRUE(after == start) << differences(start, after);
}

INSTANTIATE_TEST_SUITE_P(
    FormsFilesWalks, SettingsKeptWalk,
    ::testing::Combine(::testing::ValuesIn(all_forms), ::testing::ValuesIn(all_files),
                       ::testing::Values(walk::esc_at_once, walk::enter_through, walk::down_through_then_esc)),
    [](const auto& p) {
        return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name + "_" +
               walk_name(std::get<2>(p.param));
    });

// The hand-made file really holds other values than the built-in sets, and
// its long values reach beyond what their fields show.
TEST(SettingsKeptFiles, HandMadeFileDiffersFromEveryBuiltInSet) {
    const settings_block s = hand_made();
    for (const file_case& f : all_files) {
        if (std::string_view(f.name) == "HandMade") continue;
        EXPECT_FALSE(s == f.make()) << f.name;
    }
    EXPECT_EQ(s.value(setting_id::default_output_file), "PLOVIK_OUT.PL");
    EXPECT_EQ(s.value(setting_id::zip_program_commands), "-EX -RP C:\\TMP");
    EXPECT_EQ(s.value(setting_id::serial_io_baud), "2400 ");
}

// Random valid values: each drawn from what its field admits and keeps.
class valid_values {
public:
    explicit valid_values(unsigned seed) : rng_(seed) {}

    settings_block draw() {
        settings_block s = startup();
        using id = setting_id;
        for (id d : {id::nearzeromovedelta, id::pen_width_move_delta, id::check_circle_radius, id::lt_divider})
            s.set(d, at_least_0_010());
        s.set(id::short_near_vector_lengh, short_length());
        for (id d : {id::vector_resync_count, id::polygon_swap_threshold, id::label_resync_count})
            s.set(d, count(3));
        s.set(id::max_rel_move, count(5));
        for (id d : {id::ignore_IP_cmd, id::collapse_rectangles, id::swap_poly_to_disc, id::print_poly_swap_stats,
                     id::no_lables_flag, id::ignore_single_space_lables, id::print_label_stats, id::default_font_99,
                     id::pos_lables_rel, id::buffered_serial_io, id::set_serial_params, id::sort_mode,
                     id::rename_output_to_input, id::add_output_to_zip})
            s.set(d, pick({"YES", "NO "}));
        s.set(id::polygon_swap_drive, std::string(1, pick_char(" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")));
        s.set(id::max_number_lables, in_range(10, 2000, 4));
        s.set(id::label_buffer_space, in_range(3, 64, 2));
        s.set(id::buffered_serial_io_buf, in_range(3, 32, 2));
        s.set(id::serial_io_baud, padded(pick({"110", "150", "300", "600", "1200", "2400", "4800", "9600", "19200",
                                               "38400"}),
                                         5));
        s.set(id::serial_io_parity, padded(pick({"NONE", "EVEN", "ODD"}), 4));
        s.set(id::serial_data_size, pick({"8", "7"}));
        s.set(id::serial_io_stop_bits, pick({"1", "2"}));
        s.set(id::default_output_file, file_name(13));
        s.set(id::zip_program_name, padded(letters(between(0, 8)), 8));
        s.set(id::zip_program_commands, any_text(14));
        s.set(id::zip_file, file_name(8));
        return s;
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    char digit() { return static_cast<char>('0' + between(0, 9)); }
    char pick_char(std::string_view from) { return from[static_cast<std::size_t>(between(0, static_cast<int>(from.size()) - 1))]; }
    std::string pick(std::initializer_list<const char*> from) {
        return *(from.begin() + between(0, static_cast<int>(from.size()) - 1));
    }
    static std::string padded(std::string s, std::size_t n) {
        s.resize(n, ' ');
        return s;
    }

    // d.ddd, at least 0.010.
    std::string at_least_0_010() {
        for (;;) {
            std::string s{digit(), '.', digit(), digit(), digit()};
            if (s >= "0.010") return s;
        }
    }
    // dd.dd with a non-zero digit; a leading zero may show as a blank.
    std::string short_length() {
        for (;;) {
            std::string s{digit(), digit(), '.', digit(), digit()};
            if (s.find_first_of("123456789") == std::string::npos) continue;
            if (s[0] == '0' && between(0, 1) == 1) s[0] = ' ';
            return s;
        }
    }
    // A number of 1 to n digits, left or right in the field.
    std::string count(int n) {
        std::string digits;
        for (int i = between(1, n); i > 0; --i) digits += digit();
        const std::string blanks(static_cast<std::size_t>(n) - digits.size(), ' ');
        return between(0, 1) == 0 ? digits + blanks : blanks + digits;
    }
    // A number in range, written left-aligned, right-aligned or with
    // leading zeros: each of them stays exactly as it is.
    std::string in_range(int low, int high, int n) {
        std::string digits = std::to_string(between(low, high));
        const std::size_t pad = static_cast<std::size_t>(n) - digits.size();
        switch (between(0, 2)) {
        case 0: return digits + std::string(pad, ' ');
        case 1: return std::string(pad, ' ') + digits;
        default: return std::string(pad, '0') + digits;
        }
    }
    std::string letters(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('A' + between(0, 25));
        return s;
    }
    // A name without blanks (the squeeze keeps it), blanks after it.
    std::string file_name(int n) {
        std::string s;
        for (int i = between(1, n); i > 0; --i) s += pick_char("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-:\\$~!");
        return padded(s, static_cast<std::size_t>(n));
    }
    // Codes 32 to 126 with letters in upper case, blanks anywhere.
    std::string any_text(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            char c = static_cast<char>(between(32, 126));
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            s += c;
        }
        return s;
    }

    std::mt19937 rng_;
};

TEST_F(SettingsKeptForms, RandomValidValuesSurviveEveryWalk) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const settings_block start = valid_values(seed).draw();
        for (const form_case& form : all_forms)
            for (walk w : {walk::esc_at_once, walk::enter_through, walk::down_through_then_esc}) {
                SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + ", " + form.name + ", " + walk_name(w));
                const settings_block after = walk_form(form, start, w);
                ASSERT_TRUE(after == start) << differences(start, after);
            }
    }
}

}  // namespace
}  // namespace plv::test
