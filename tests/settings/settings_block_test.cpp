/*
 * Tests the setting table, the order of the configuration-file fields, the fixed-width settings
 * block and the named default sets that fill it. The table gives each setting an offset and a
 * width, and the block stores the settings back to back in those widths, so set, value and field
 * all work through the same offsets. The vendor, serial and disc default sets each overwrite one
 * group of settings. The tests check both the values written and that the rest of the block keeps
 * its bytes.
 */
#include "settings/settings_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace plv {
namespace {

// Sums the widths of the settings whose ids lie from first to last inclusive, which gives a
// group's size because ids follow block order, as the offset loop below checks.
int group_size(setting_id first, setting_id last) {
    int size = 0;
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i)
        size += info(static_cast<setting_id>(i)).width;
    return size;
}

TEST(SettingTable, GroupsHaveTheirSizesAndFieldsFollowEachOther) {
    EXPECT_EQ(group_size(setting_id::nearzeromovedelta, setting_id::label_buffer_space), 94);
    EXPECT_EQ(group_size(setting_id::buffered_serial_io, setting_id::serial_data_size), 26);
    EXPECT_EQ(info(setting_id::sort_mode).width, 4);
    EXPECT_EQ(group_size(setting_id::default_output_file, setting_id::zip_file), 55);

    // Each setting must start where the previous one ended, so each offset is the running sum of
    // widths and the final sum is the whole block's size.
    int offset = 0;
    for (const auto& s : setting_table()) {
        EXPECT_EQ(s.offset, offset) << s.name;
        offset += s.width;
    }
    EXPECT_EQ(offset, settings_block::size);
}

TEST(SettingTable, WidthsOfSomeSettings) {
    EXPECT_EQ(info(setting_id::polygon_swap_drive).width, 2);
    // A width counts the terminator: max_number_lables is 5 wide and holds the four characters
    // 1000 in the startup defaults.
    EXPECT_EQ(info(setting_id::max_number_lables).width, 5);
    EXPECT_EQ(info(setting_id::label_buffer_space).width, 3);
    EXPECT_EQ(info(setting_id::serial_io_parity).width, 5);
    EXPECT_EQ(info(setting_id::default_output_file).width, 14);
    EXPECT_EQ(info(setting_id::zip_program_commands).width, 15);
}

TEST(SettingTable, FindsEverySettingByItsIdentifierOnly) {
    for (const auto& s : setting_table()) EXPECT_EQ(find_setting(s.name), s.id) << s.name;
    EXPECT_EQ(find_setting("ignore_IP_cmd"), setting_id::ignore_IP_cmd);
    // Lookup is by exact, case-sensitive identifier: a lowercase spelling, an empty name and a
    // trailing space all fail.
    EXPECT_FALSE(find_setting("ignore_ip_cmd"));
    EXPECT_FALSE(find_setting(""));
    EXPECT_FALSE(find_setting("sort_mode "));
}

TEST(CfgFieldTable, SortModeAndMaxRelMoveFirstThenBlockOrder) {
    const auto& t = cfg_field_table();
    EXPECT_EQ(t[0].id, setting_id::sort_mode);
    EXPECT_EQ(t[1].id, setting_id::max_rel_move);
    EXPECT_EQ(t[2].id, setting_id::nearzeromovedelta);
    EXPECT_EQ(t[3].id, setting_id::pen_width_move_delta);
    EXPECT_EQ(t[4].id, setting_id::vector_resync_count);
    EXPECT_EQ(t[5].id, setting_id::check_circle_radius);
    EXPECT_EQ(t[21].id, setting_id::label_buffer_space);
    EXPECT_EQ(t[22].id, setting_id::buffered_serial_io);
    EXPECT_EQ(t[28].id, setting_id::serial_data_size);
    EXPECT_EQ(t[29].id, setting_id::default_output_file);
    EXPECT_EQ(t[34].id, setting_id::zip_file);
    // Each file field has its setting's width, so a value read from the file fits its slot in the
    // block.
    for (const auto& f : t) EXPECT_EQ(f.width, info(f.id).width);
}

TEST(SettingsBlock, SetCutsToWidthAndFillsWithTerminators) {
    settings_block b;
    // Filling six bytes with x first shows whether set writes terminators or leaves old bytes
    // behind.
    std::memset(b.field(setting_id::lt_divider), 'x', 6);
    // Nine characters are cut to five, the width of 6 less one for the terminator at index 5.
    b.set(setting_id::lt_divider, "123456789");
    EXPECT_EQ(b.value(setting_id::lt_divider), "12345");
    EXPECT_EQ(b.field(setting_id::lt_divider)[5], '\0');

    std::memset(b.field(setting_id::lt_divider), 'x', 6);
    b.set(setting_id::lt_divider, "1");
    // A short value pads the rest of its field with zero bytes, not with a single terminator.
    EXPECT_EQ(std::string(b.field(setting_id::lt_divider), 6), std::string("1\0\0\0\0\0", 6));
    // Neighbours are untouched.
    EXPECT_EQ(b.value(setting_id::short_near_vector_lengh), "");
    EXPECT_EQ(b.value(setting_id::ignore_IP_cmd), "");
}

TEST(SettingsBlock, ValueNeverRunsPastItsField) {
    settings_block b;
    // The block is marked with x everywhere and holds no terminator, yet polygon_swap_drive, 2
    // wide, reads back as just xx, so value stops at the field's width.
    std::memset(b.field(setting_id::nearzeromovedelta), 'x', settings_block::size);
    EXPECT_EQ(b.value(setting_id::polygon_swap_drive), "xx");
}

TEST(SettingsBlock, StartupDefaults) {
    settings_block b;
    b.apply_startup_defaults();
    for (const auto& s : setting_table()) {
        // Every default fills its field to width minus one, except default_output_file:
        // "PLOVIK.OUT " is 11 characters in a 14-byte field, followed by three zero bytes.
        const auto expected = s.id == setting_id::default_output_file ? 11u : std::size_t(s.width - 1);
        EXPECT_EQ(b.value(s.id).size(), expected) << s.name;
        EXPECT_EQ(b.field(s.id)[s.width - 1], '\0') << s.name;
    }
    EXPECT_EQ(b.value(setting_id::sort_mode), "YES");
    EXPECT_EQ(b.value(setting_id::serial_io_baud), "9600 ");
    EXPECT_EQ(b.value(setting_id::serial_io_parity), "NONE");
    EXPECT_EQ(b.value(setting_id::default_output_file), "PLOVIK.OUT ");
    EXPECT_EQ(std::string(b.field(setting_id::default_output_file), 14),
              std::string("PLOVIK.OUT \0\0\0", 14));
    EXPECT_EQ(b.value(setting_id::zip_program_commands), std::string(14, ' '));
    EXPECT_EQ(b.value(setting_id::no_lables_flag), "NO ");
    EXPECT_EQ(b.value(setting_id::max_number_lables), "1000");
}

TEST(VendorSets, NamesAndValueLengths) {
    const auto& sets = vendor_default_sets();
    EXPECT_STREQ(sets[0].name, "AutoCad");
    EXPECT_STREQ(sets[1].name, "ORCAD");
    EXPECT_STREQ(sets[2].name, "Point Line CADD");
    EXPECT_STREQ(sets[3].name, "Schema");
    EXPECT_STREQ(sets[4].name, "Default CAD");
    EXPECT_EQ(&default_cad_set(), &sets[4]);
    // Each set lists its values by setting id from 0, each exactly width minus one characters
    // long, so applying it leaves room for a terminator.
    for (const auto& set : sets)
        for (std::size_t i = 0; i < set.values.size(); ++i)
            EXPECT_EQ(std::strlen(set.values[i]),
                      std::size_t(info(static_cast<setting_id>(i)).width - 1))
                << set.name << " " << i;
}

// Each set, as the forms show it: the settings where the sets differ.
struct vendor_case {
    int set;
    const char* lt_divider;
    const char* ignore_IP_cmd;
    const char* no_lables_flag;
    const char* ignore_single_space_lables;
    const char* label_resync_count;
    const char* max_number_lables;
    const char* label_buffer_space;
};

class VendorSetValues : public ::testing::TestWithParam<vendor_case> {};

TEST_P(VendorSetValues, ApplyGivesTheSetAndTouchesNothingElse) {
    const auto& c = GetParam();
    settings_block b;
    // Every field full of marks, so that a stray write or a missing
    // terminator shows.
    std::memset(b.field(setting_id::nearzeromovedelta), '#', settings_block::size);
    // A copy of the marked block, so any field the set was not meant to touch can be compared byte
    // for byte.
    const settings_block before = b;

    b.apply(vendor_default_sets()[static_cast<std::size_t>(c.set)]);
    EXPECT_EQ(b.value(setting_id::lt_divider), c.lt_divider);
    EXPECT_EQ(b.value(setting_id::ignore_IP_cmd), c.ignore_IP_cmd);
    EXPECT_EQ(b.value(setting_id::no_lables_flag), c.no_lables_flag);
    EXPECT_EQ(b.value(setting_id::ignore_single_space_lables), c.ignore_single_space_lables);
    EXPECT_EQ(b.value(setting_id::label_resync_count), c.label_resync_count);
    EXPECT_EQ(b.value(setting_id::max_number_lables), c.max_number_lables);
    EXPECT_EQ(b.value(setting_id::label_buffer_space), c.label_buffer_space);
    EXPECT_EQ(b.value(setting_id::nearzeromovedelta), "0.010");
    EXPECT_EQ(b.value(setting_id::polygon_swap_drive), " ");

    for (const auto& s : setting_table()) {
        const std::string now(b.field(s.id), static_cast<std::size_t>(s.width));
        const std::string was(before.field(s.id), static_cast<std::size_t>(s.width));
        // Ids up to label_buffer_space make up the group a vendor set writes, and each must end in
        // a terminator; every later field must keep its marks.
        if (s.id <= setting_id::label_buffer_space)
            EXPECT_EQ(now.back(), '\0') << s.name;
        else
            EXPECT_EQ(now, was) << s.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllSets, VendorSetValues,
    ::testing::Values(vendor_case{0, "1.000", "NO ", "NO ", "NO ", "5  ", "10  ", "03"},
                      vendor_case{1, "3.500", "YES", "YES", "YES", "20 ", "1000", "48"},
                      vendor_case{2, "1.000", "NO ", "YES", "YES", "20 ", "1000", "32"},
                      vendor_case{3, "1.000", "NO ", "YES", "YES", "20 ", "2000", "32"},
                      vendor_case{4, "1.000", "NO ", "NO ", "YES", "20 ", "1000", "32"}));

TEST(VendorSets, DefaultCadAfterOrcadRestoresValues) {
    settings_block b;
    b.apply_startup_defaults();
    const settings_block start = b;
    b.apply(vendor_default_sets()[1]);
    b.apply(default_cad_set());
    EXPECT_EQ(b.value(setting_id::lt_divider), "1.000");
    EXPECT_EQ(b.value(setting_id::ignore_IP_cmd), "NO ");
    EXPECT_EQ(b.value(setting_id::no_lables_flag), "NO ");
    EXPECT_EQ(b.value(setting_id::max_number_lables), "1000");
    EXPECT_EQ(b.value(setting_id::label_buffer_space), "32");
    // Default CAD after ORCAD gives back the startup block byte for byte, so no ORCAD value
    // lingers and the startup defaults match Default CAD across the vendor group.
    EXPECT_EQ(b, start);
}

TEST(SerialAndDiscSets, ChangeOnlyTheirGroup) {
    settings_block b;
    std::memset(b.field(setting_id::nearzeromovedelta), '#', settings_block::size);
    const settings_block before = b;
    b.apply_serial_defaults();
    b.apply_disc_defaults();
    const char* serial[] = {"NO ", "32", "NO ", "9600 ", "NONE", "1", "8"};
    // The seven serial settings are consecutive from buffered_serial_io, so adding i to its id
    // walks them in order.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(b.value(static_cast<setting_id>(int(setting_id::buffered_serial_io) + i)),
                  serial[i]);
    EXPECT_EQ(b.value(setting_id::rename_output_to_input), "YES");
    EXPECT_EQ(b.value(setting_id::add_output_to_zip), "NO ");
    EXPECT_EQ(b.value(setting_id::zip_file), std::string(8, ' '));
    for (const auto& s : setting_table()) {
        // Only the vendor group and sort_mode are compared, since the serial and disc groups are
        // the ones just written.
        if (s.id <= setting_id::label_buffer_space || s.id == setting_id::sort_mode) {
            EXPECT_EQ(std::string(b.field(s.id), std::size_t(s.width)),
                      std::string(before.field(s.id), std::size_t(s.width)))
                << s.name;
        }
    }
}

}  // namespace
}  // namespace plv
