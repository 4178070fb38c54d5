// The setting tables, the built-in default sets and the block's accessors.
#include "settings/settings_block.h"

#include <algorithm>

namespace plv {

namespace {

// One row of the layout below: a setting, its identifier text and its field width in bytes, the
// terminator included.
struct name_width {
    setting_id id;
    const char* name;
    int width;
};

// Block order; offsets follow from the widths.
constexpr std::array<name_width, setting_count> layout{{
    {setting_id::nearzeromovedelta, "nearzeromovedelta", 6},
    {setting_id::pen_width_move_delta, "pen_width_move_delta", 6},
    {setting_id::vector_resync_count, "vector_resync_count", 4},
    {setting_id::max_rel_move, "max_rel_move", 6},
    {setting_id::check_circle_radius, "check_circle_radius", 6},
    {setting_id::short_near_vector_lengh, "short_near_vector_lengh", 6},
    {setting_id::lt_divider, "lt_divider", 6},
    {setting_id::ignore_IP_cmd, "ignore_IP_cmd", 4},
    {setting_id::collapse_rectangles, "collapse_rectangles", 4},
    {setting_id::swap_poly_to_disc, "swap_poly_to_disc", 4},
    {setting_id::polygon_swap_drive, "polygon_swap_drive", 2},
    {setting_id::polygon_swap_threshold, "polygon_swap_threshold", 4},
    {setting_id::print_poly_swap_stats, "print_poly_swap_stats", 4},
    {setting_id::no_lables_flag, "no_lables_flag", 4},
    {setting_id::ignore_single_space_lables, "ignore_single_space_lables", 4},
    {setting_id::print_label_stats, "print_label_stats", 4},
    {setting_id::default_font_99, "default_font_99", 4},
    {setting_id::pos_lables_rel, "pos_lables_rel", 4},
    {setting_id::label_resync_count, "label_resync_count", 4},
    {setting_id::max_number_lables, "max_number_lables", 5},
    {setting_id::label_buffer_space, "label_buffer_space", 3},
    {setting_id::buffered_serial_io, "buffered_serial_io", 4},
    {setting_id::buffered_serial_io_buf, "buffered_serial_io_buf", 3},
    {setting_id::set_serial_params, "set_serial_params", 4},
    {setting_id::serial_io_baud, "serial_io_baud", 6},
    {setting_id::serial_io_parity, "serial_io_parity", 5},
    {setting_id::serial_io_stop_bits, "serial_io_stop_bits", 2},
    {setting_id::serial_data_size, "serial_data_size", 2},
    {setting_id::sort_mode, "sort_mode", 4},
    {setting_id::default_output_file, "default_output_file", 14},
    {setting_id::rename_output_to_input, "rename_output_to_input", 4},
    {setting_id::add_output_to_zip, "add_output_to_zip", 4},
    {setting_id::zip_program_name, "zip_program_name", 9},
    {setting_id::zip_program_commands, "zip_program_commands", 15},
    {setting_id::zip_file, "zip_file", 9},
}};

// Gives each setting an offset equal to the sum of the widths before it. For example,
// nearzeromovedelta starts at 0, pen_width_move_delta at 6, vector_resync_count at 12 and
// max_rel_move at 16. The cad group ends at 94, serial at 120, sort_mode at 124 and disc at 179.
constexpr std::array<setting_info, setting_count> make_table() {
    std::array<setting_info, setting_count> t{};
    int offset = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        t[i] = {layout[i].id, layout[i].name, layout[i].width, offset};
        offset += layout[i].width;
    }
    return t;
}

constexpr auto table = make_table();

// The table is indexed by the enumerator, and the block must be exactly full.
static_assert([] {
    // setting_table, info and the apply functions index by the enumerator's value, so layout row i
    // must hold enumerator i.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].id) != i) return false;
    return true;
}());
// The last offset plus its width is 179, which must equal the 94 + 26 + 4 + 55 bytes of the block.
static_assert(table.back().offset + table.back().width == settings_block::size);

// Line order of PLOVIK.CFG: sort_mode first, max_rel_move second, then the other 33 in block
// order. Their widths repeat the table's widths, so n ends at exactly 35.
constexpr std::array<cfg_field, setting_count> make_cfg_table() {
    std::array<cfg_field, setting_count> t{};
    std::size_t n = 0;
    t[n++] = {setting_id::sort_mode, 4};
    t[n++] = {setting_id::max_rel_move, 6};
    for (const auto& s : table)
        if (s.id != setting_id::sort_mode && s.id != setting_id::max_rel_move)
            t[n++] = {s.id, s.width};
    return t;
}

constexpr auto cfg_table = make_cfg_table();

// Enumerator values where the serial group (21) and the disc group (29) begin in block order; the
// default sets are written from there.
constexpr int first_serial = static_cast<int>(setting_id::buffered_serial_io);
constexpr int first_disc = static_cast<int>(setting_id::default_output_file);

// Each set holds 21 values in cad block order, so apply can map position i straight to enumerator
// i. Every value fits its field with room for the terminator, such as "16000" in max_rel_move's 6
// bytes.
const std::array<vendor_default_set, 5> vendor_sets{{
    {"AutoCad",
     {"0.010", "0.030", "  5", "16000", "5.000", " 5.00", "1.000", "NO ", "NO ", "YES", " ",
      "005", "NO ", "NO ", "NO ", "NO ", "NO ", "NO ", "5  ", "10  ", "03"}},
    {"ORCAD",
     {"0.010", "0.030", "  5", "16000", "5.000", " 5.00", "3.500", "YES", "NO ", "YES", " ",
      "005", "NO ", "YES", "YES", "NO ", "YES", "YES", "20 ", "1000", "48"}},
    {"Point Line CADD",
     {"0.010", "0.030", "  5", "16000", "5.000", " 5.00", "1.000", "NO ", "NO ", "YES", " ",
      "005", "NO ", "YES", "YES", "NO ", "YES", "YES", "20 ", "1000", "32"}},
    {"Schema",
     {"0.010", "0.030", "  5", "16000", "5.000", " 5.00", "1.000", "NO ", "NO ", "YES", " ",
      "005", "NO ", "YES", "YES", "NO ", "YES", "YES", "20 ", "2000", "32"}},
    {"Default CAD",
     {"0.010", "0.030", "  5", "16000", "5.000", " 5.00", "1.000", "NO ", "NO ", "YES", " ",
      "005", "NO ", "NO ", "YES", "NO ", "YES", "YES", "20 ", "1000", "32"}},
}};

// The seven serial values, from buffered_serial_io to serial_data_size.
const std::array<const char*, 7> serial_set{"NO ", "32", "NO ", "9600 ", "NONE", "1", "8"};

// The six disc values, from default_output_file to zip_file. The blank strings fill their fields
// up to one byte short of the width, such as 14 spaces in zip_program_commands' 15 bytes.
const std::array<const char*, 6> disc_set{"PLOVIK.OUT ", "YES", "NO ", "        ",
                                          "              ", "        "};

}  // namespace

const std::array<setting_info, setting_count>& setting_table() { return table; }

// Direct index, which is valid only because of the ordering check above.
const setting_info& info(setting_id id) { return table[static_cast<std::size_t>(id)]; }

// Linear, case-sensitive scan of all 35 identifiers; nullopt when none matches.
std::optional<setting_id> find_setting(std::string_view name) {
    for (const auto& s : table)
        if (name == s.name) return s.id;
    return std::nullopt;
}

const std::array<cfg_field, setting_count>& cfg_field_table() { return cfg_table; }

const std::array<vendor_default_set, 5>& vendor_default_sets() { return vendor_sets; }
// Index 4 is "Default CAD", the last of the five sets.
const vendor_default_set& default_cad_set() { return vendor_sets[4]; }
const std::array<const char*, 7>& serial_default_set() { return serial_set; }
const std::array<const char*, 6>& disc_default_set() { return disc_set; }

// Stops at the first zero byte within the field's width. If no zero byte is found, the whole width
// comes back.
std::string settings_block::value(setting_id id) const {
    const char* f = field(id);
    const auto width = static_cast<std::size_t>(info(id).width);
    return std::string(f, std::find(f, f + width, '\0'));
}

// Keeps at most width - 1 characters, so the last byte stays a terminator. For example, "YESS" in
// a 4-byte field becomes "YES" followed by one zero byte, and "" leaves the field all zeros.
void settings_block::set(setting_id id, std::string_view text) {
    char* f = field(id);
    const auto width = static_cast<std::size_t>(info(id).width);
    const std::size_t n = std::min(text.size(), width - 1);
    std::copy_n(text.data(), n, f);
    std::fill(f + n, f + width, '\0');
}

// The cad group comes first in block order, so value i belongs to enumerator i (0..20); the other
// groups are not touched.
void settings_block::apply(const vendor_default_set& s) {
    for (std::size_t i = 0; i < s.values.size(); ++i) set(static_cast<setting_id>(i), s.values[i]);
}

void settings_block::apply_serial_defaults() {
    for (std::size_t i = 0; i < serial_set.size(); ++i)
        set(static_cast<setting_id>(first_serial + static_cast<int>(i)), serial_set[i]);
}

void settings_block::apply_disc_defaults() {
    for (std::size_t i = 0; i < disc_set.size(); ++i)
        set(static_cast<setting_id>(first_disc + static_cast<int>(i)), disc_set[i]);
}

// Each step writes only its own fields, so the order does not matter. sort_mode belongs to no
// group set, so it gets its value directly.
void settings_block::apply_startup_defaults() {
    apply(default_cad_set());
    apply_serial_defaults();
    set(setting_id::sort_mode, "YES");
    apply_disc_defaults();
}

}  // namespace plv
