// PLOVIK's 35 settings, each held as fixed-width text: a field of `width`
// bytes whose value is the text before the first terminator (zero byte);
// the last byte is always a terminator. Nothing is ever converted to a
// number.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plv {

// In settings_block order: cad_param_block (21), serial_param_block (7),
// sort_mode, disc_param_block (6).
enum class setting_id : std::uint8_t {
    nearzeromovedelta, pen_width_move_delta, vector_resync_count, max_rel_move,
    check_circle_radius, short_near_vector_lengh, lt_divider, ignore_IP_cmd,
    collapse_rectangles, swap_poly_to_disc, polygon_swap_drive, polygon_swap_threshold,
    print_poly_swap_stats, no_lables_flag, ignore_single_space_lables, print_label_stats,
    default_font_99, pos_lables_rel, label_resync_count, max_number_lables,
    label_buffer_space,
    buffered_serial_io, buffered_serial_io_buf, set_serial_params, serial_io_baud,
    serial_io_parity, serial_io_stop_bits, serial_data_size,
    sort_mode,
    default_output_file, rename_output_to_input, add_output_to_zip, zip_program_name,
    zip_program_commands, zip_file,
};
inline constexpr int setting_count = 35;

struct setting_info {
    setting_id id;
    const char* name;   // the identifier, which is also the field's help key
    int width;          // bytes including the terminator
    int offset;         // first byte within the block
};

// Every setting in block order.
const std::array<setting_info, setting_count>& setting_table();
const setting_info& info(setting_id id);
// Looks a setting up by its identifier (exact match).
std::optional<setting_id> find_setting(std::string_view name);

// The 35 (setting, width) pairs in PLOVIK.CFG line order.
struct cfg_field {
    setting_id id;
    int width;
};
const std::array<cfg_field, setting_count>& cfg_field_table();

// A built-in value for each setting of a group, in block order.
struct vendor_default_set {
    const char* name;  // "AutoCad", "ORCAD", ...
    std::array<const char*, 21> values;
};
const std::array<vendor_default_set, 5>& vendor_default_sets();  // AutoCad, ORCAD, Point Line CADD, Schema, Default CAD
const vendor_default_set& default_cad_set();
const std::array<const char*, 7>& serial_default_set();
const std::array<const char*, 6>& disc_default_set();

class settings_block {
public:
    static constexpr int size = 94 + 26 + 4 + 55;

    // Starts with every byte zero; load_settings fills it.
    settings_block() { bytes_.fill(0); }

    // The value: the text before the first terminator.
    std::string value(setting_id id) const;
    // Writes a value of at most width - 1 characters (longer is cut) and
    // fills the rest of the field, the last byte included, with terminators.
    void set(setting_id id, std::string_view text);

    // The raw field (width bytes).
    char* field(setting_id id) { return bytes_.data() + info(id).offset; }
    const char* field(setting_id id) const { return bytes_.data() + info(id).offset; }

    void apply(const vendor_default_set& set);  // cad_param_block only
    void apply_serial_defaults();               // serial_param_block only
    void apply_disc_defaults();                 // disc_param_block only
    // All groups to their start-up defaults (Default CAD, serial, "YES", disc).
    void apply_startup_defaults();

    friend bool operator==(const settings_block&, const settings_block&) = default;

private:
    std::array<char, size> bytes_{};
};

}  // namespace plv
