// The help file shipped with the program: every topic the program asks for
// is there, and the file keeps to the format the reader and the help window
// expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "help/help_display.h"
#include "help/help_index.h"
#include "help/help_reader.h"
#include "support/scratch_dir.h"

namespace plv {
namespace {

const std::string shipped = std::string(PLV_SOURCE_DIR) + "/data/plovik.hlp";

// The file read whole into a string, the source for both the byte checks and the line split.
std::string file_bytes() { return test::read_file(shipped); }

// The lines of the file without their CR LF.
std::vector<std::string> file_lines() {
    std::vector<std::string> lines;
    std::istringstream in(file_bytes());
    std::string line;
    while (std::getline(in, line)) {
        // getline splits at LF only, so each CR is dropped here and line lengths count only text.
        // A file ending in CR LF gives no empty last line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Every help key the menus, the forms, the opening screen and the Save and
// leaving boxes ask for.
const char* const program_help_keys[] = {
    "open_menu", "sort_and_compress", "compress_only", "",
    "nearzeromovedelta", "pen_width_move_delta", "short_near_vector_lengh", "vector_resync_count",
    "check_circle_radius", "max_rel_move", "lt_divider", "ignore_IP_cmd",
    "swap_poly_to_disc", "collapse_rectangles", "polygon_swap_drive", "polygon_swap_threshold",
    "print_poly_swap_stats",
    "no_lables_flag", "ignore_single_space_lables", "print_label_stats", "default_font_99",
    "pos_lables_rel", "label_resync_count", "max_number_lables", "label_buffer_space",
    "buffered_serial_io", "buffered_serial_io_buf", "set_serial_params", "serial_data_size",
    "serial_io_baud", "serial_io_parity", "serial_io_stop_bits",
    "default_output_file", "rename_output_to_input", "add_output_to_zip", "zip_program_name",
    "zip_program_commands", "zip_file",
    "leave_unsaved", "save_changed_on_disk", "save_unread_file", "save_failed", "cfg_unreadable",
};

TEST(ShippedHelpFile, HasATopicWithTextForEveryHelpKey) {
    // The index and a separate reader over the same file: the index gives each topic's offset, and
    // the reader checks what stands there.
    auto index = load_help_index(shipped);
    ASSERT_TRUE(index.has_value()) << shipped;
    help_reader file;
    ASSERT_TRUE(file.open(shipped));
    for (const char* key : program_help_keys) {
        const help_topic* topic = index->find(key);
        ASSERT_NE(topic, nullptr) << "no topic for help key '" << key << "'";
        ASSERT_TRUE(file.seek(topic->offset));
        std::string line;
        ASSERT_TRUE(file.read_line(line, max_help_line)) << key;
        // A topic whose first line starts with '@' is followed at once by the next header, so it
        // has no text.
        EXPECT_NE(line.front(), '@') << "empty topic for help key '" << key << "'";
    }
}

TEST(ShippedHelpFile, LinesAreShortPrintableAsciiWithCrLfEnds) {
    const std::string bytes = file_bytes();
    ASSERT_FALSE(bytes.empty());
    ASSERT_GE(bytes.size(), 2u);
    // The last line needs its CR LF, or the reader would see it without an end.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line needs its line end";
    // Each CR must be followed by LF and each LF preceded by CR; every other byte must be
    // printable ASCII, 32 to 126, which also rules out tabs.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF at byte " << i;
        } else if (c == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at byte " << i;
        } else {
            EXPECT_TRUE(c >= 32 && c <= 126) << "byte " << int(c) << " at " << i;
        }
    }
    int n = 0;
    for (const std::string& line : file_lines()) {
        ++n;
        // 77 is the help window's content width, so no line is cut on the screen.
        EXPECT_LE(line.size(), 77u) << "line " << n << ": " << line;
    }
}

TEST(ShippedHelpFile, AtSignsOnlyInHeaders) {
    int n = 0;
    for (const std::string& line : file_lines()) {
        ++n;
        // A header starts with "@@" and may hold no further '@'; any other line may hold none, so
        // the reader cannot mistake text for a header.
        const std::size_t ats = static_cast<std::size_t>(std::count(line.begin(), line.end(), '@'));
        if (line.rfind("@@", 0) == 0) EXPECT_EQ(ats, 2u) << "line " << n << ": " << line;
        else EXPECT_EQ(ats, 0u) << "line " << n << ": " << line;
    }
}

TEST(ShippedHelpFile, OpeningTopicFitsOnePageOfTheOpeningWindow) {
    // The opening window shows 22 lines of text per page.
    auto index = load_help_index(shipped);
    ASSERT_TRUE(index.has_value());
    const help_topic* topic = index->find("open_menu");
    ASSERT_NE(topic, nullptr);
    help_reader file;
    ASSERT_TRUE(file.open(shipped));
    ASSERT_TRUE(file.seek(topic->offset));
    // build_page_table with 22 lines per page; a last page of 0 means the topic fits one page.
    EXPECT_EQ(build_page_table(file, 22).last_page, 0);
}

}  // namespace
}  // namespace plv
