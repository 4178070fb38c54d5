// The Serial Port form, with its three pick lists, as the Edit menu opens
// it. Field 1 is at screen row 6 and fields 3 to 7 at screen column 51; the
// word size, baud rate and parity lists open at fields 4, 5 and 6.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "forms/forms.h"

namespace plv::test {
namespace {

namespace k = plv::keys;

// Frame corners that list_shown checks at opposite corners of a list window.
constexpr std::uint8_t top_left = 201, bottom_right = 188;

// Where each list window stands on the screen.
constexpr rect word_list{12, 60, 15, 77};
// The interior rows 11 to 20 hold ten rates. 110 is item 0, and 38400 is item 9.
constexpr rect baud_list{10, 60, 21, 77};
// The interior rows 12 to 14 hold NONE, EVEN and ODD.
constexpr rect parity_list{11, 57, 15, 79};

// Fixture for the Serial Port form. Its fields 4, 5 and 6 open the word size, baud and parity
// lists when the cursor reaches them.
class SerialPort : public FormFixture {
protected:
    // The form's return value is checked to be 0 on every exit.
    bool open_form() {
        return run([&] { EXPECT_EQ(serial_port_form(con, settings), 0); });
    }
    std::string value(setting_id id) const { return settings.value(id); }

    // Enter through the three text fields: the word size list opens.
    void to_word_list() { port.feed({k::enter, k::enter, k::enter}); }
    // Down from an open list moves to the next field, whose own list then opens.
    void to_baud_list() {
        to_word_list();
        port.feed({k::down});
    }
    void to_parity_list() {
        to_baud_list();
        port.feed({k::down});
    }
    // Field 7, the stop bits, has no list, so reaching it closes the parity list.
    void to_stop_bits() {
        to_parity_list();
        port.feed({k::down});
    }

    // A list counts as shown only when both corners of its rect carry frame corners.
    bool list_shown(const rect& p) const {
        return port.screen().at(p.top, p.left).ch == top_left && port.screen().at(p.bottom, p.right).ch == bottom_right;
    }
    // The item row of list p that carries the highlight, counted from 0;
    // -1 when none does.
    int highlighted_item(const rect& p) const {
        // Only interior rows are scanned, and both edge columns must be highlighted. For example,
        // the baud list's row 18 gives 18 - 10 - 1 = 7, which is 9600.
        for (int r = p.top + 1; r < p.bottom; ++r)
            if (port.attr_at(r, p.left + 1) == active_attr && port.attr_at(r, p.right - 1) == active_attr)
                return r - p.top - 1;
        return -1;
    }
    // Form column 40 is screen column 51, where fields 3 to 7 stand.
    std::string field_on_screen(int form_row, int length) const {
        return port.row_text(screen_row(form_row), screen_col(40), length);
    }
};

TEST_F(SerialPort, OpensWithLabelsValuesAndUnit) {
    port.then([&] {
        EXPECT_EQ(port.screen().at(4, 10).ch, top_left);
        EXPECT_EQ(port.screen().at(17, 70).ch, bottom_right);
        EXPECT_NE(port.row_text(4, 10, 61).find("PLOVIK Serial Port Parameters"), std::string::npos);
        EXPECT_EQ(port.row_text(6, 11, 42), "Buffer Serial Output..............Y/N. NO ");
        // The unit stands right after the two-column buffer size field.
        EXPECT_EQ(port.row_text(7, 11, 43), "Buffered Serial Output Buffer Size.... 32kb");
        EXPECT_EQ(port.row_text(9, 11, 56), "----------  Serial Communication Parameters ------------");
        EXPECT_EQ(port.row_text(10, 11, 43), "Have PLOVIK set serial parameters.Y/N.. NO ");
        EXPECT_EQ(port.row_text(11, 11, 41), "Word size.............................. 8");
        EXPECT_EQ(port.row_text(12, 11, 45), "Baud Rate.............................. 9600 ");
        EXPECT_EQ(port.row_text(13, 11, 44), "Parity 0-NONE  1-EVEN, 2-ODD........... NONE");
        EXPECT_EQ(port.row_text(14, 11, 41), "Number Stop Bits (1 or 2).............. 1");
        EXPECT_EQ(port.row_text(22, 0, 32), "Check Help (key F1) for details ");
    });
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(con.layer.open_count(), 1);
    EXPECT_EQ(con.keys.accept_key, k::ctrl_enter);
}

TEST_F(SerialPort, ListsOpenAtTheirPlaces) {
    to_word_list();
    port.then([&] {
        EXPECT_TRUE(list_shown(word_list));
        EXPECT_EQ(port.row_text(13, 61, 16), "8               ");
        EXPECT_EQ(port.row_text(14, 61, 16), "7               ");
        EXPECT_EQ(highlighted_item(word_list), 0);
        // The field keeps the active colour while its list is open.
        EXPECT_EQ(port.attr_at(11, 51), active_attr);  // the field itself
        EXPECT_EQ(port.row_text(22, 0, 73),
                  "Select Word Size.  HOME key moves up, END key moves down, Enter to Select");
    });
    port.feed({k::down});
    port.then([&] {
        EXPECT_FALSE(list_shown(word_list));
        EXPECT_TRUE(list_shown(baud_list));
        EXPECT_EQ(port.row_text(11, 61, 3), "110");
        EXPECT_EQ(port.row_text(20, 61, 5), "38400");
        // Down left the word list without taking an item and opened the baud list on the field's
        // 9600.
        EXPECT_EQ(highlighted_item(baud_list), 7);  // the field's 9600
        EXPECT_EQ(port.row_text(22, 0, 73),
                  "Select Baud Rate.  HOME key moves up, END key moves down, Enter to Select");
    });
    port.feed({k::down});
    port.then([&] {
        EXPECT_TRUE(list_shown(parity_list));
        EXPECT_EQ(port.row_text(12, 58, 21), "NONE                 ");
        EXPECT_EQ(port.row_text(14, 58, 3), "ODD");
        EXPECT_EQ(highlighted_item(parity_list), 0);
        EXPECT_EQ(port.row_text(22, 0, 56), "Select Parity setting.  Check plotter for exact setting.");
    });
    // Down from the parity list goes to stop bits and closes the list.
    port.feed({k::down});
    port.then([&] {
        // The list is gone and what it covered is back.
        EXPECT_EQ(port.row_text(13, 11, 44), "Parity 0-NONE  1-EVEN, 2-ODD........... NONE");
        // The corners of the parity list are blank again.
        EXPECT_EQ(port.screen().at(11, 57).ch, ' ');
        EXPECT_EQ(port.screen().at(15, 79).ch, ' ');
    });
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form());
}

TEST_F(SerialPort, EnterAtOnceKeepsTheFieldsValue) {
    to_word_list();
    // Enter on the list as it opened takes the highlighted 9600. The form then moves to the parity
    // field, whose list opens.
    port.feed({k::down, k::enter});
    port.then([&] {
        EXPECT_EQ(field_on_screen(7, 5), "9600 ");
        EXPECT_TRUE(list_shown(parity_list));
    });
    // In the stop bits field, ESC accepts the form.
    port.feed({k::down, k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::serial_io_baud), "9600 ");
    EXPECT_EQ(value(setting_id::serial_io_parity), "NONE");
}

// Each list opens on the item equal to its field; a value that is no item
// opens the list on its first item.
TEST_F(SerialPort, ListsOpenOnTheFieldsValue) {
    settings.set(setting_id::serial_data_size, "7");
    settings.set(setting_id::serial_io_baud, "2400 ");
    settings.set(setting_id::serial_io_parity, "ODD ");
    to_word_list();
    // "7" is item 1 of the word list, "2400 " is item 5 of the rates and "ODD " is item 2 of the
    // parity list.
    port.then([&] { EXPECT_EQ(highlighted_item(word_list), 1); });
    port.feed({k::down});
    port.then([&] { EXPECT_EQ(highlighted_item(baud_list), 5); });
    port.feed({k::down});
    port.then([&] { EXPECT_EQ(highlighted_item(parity_list), 2); });
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form());

    // "9601 " matches no rate, so the list opens on item 0.
    settings.set(setting_id::serial_io_baud, "9601 ");
    to_baud_list();
    port.then([&] { EXPECT_EQ(highlighted_item(baud_list), 0); });
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form());
}

TEST_F(SerialPort, EnterThroughTheFormKeepsEveryValue) {
    settings.set(setting_id::buffered_serial_io, "YES");
    settings.set(setting_id::buffered_serial_io_buf, "16");
    settings.set(setting_id::serial_data_size, "7");
    settings.set(setting_id::serial_io_baud, "2400 ");
    settings.set(setting_id::serial_io_parity, "EVEN");
    const settings_block before = settings;
    // Seven Enters cross all fields. Enter in each list takes the item the list opened on, and the
    // last field closes the form, so every setting equals the copy.
    port.feed({k::enter, k::enter, k::enter, k::enter, k::enter, k::enter, k::enter});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(settings, before);
    EXPECT_EQ(port.bells(), 0);
}

// Down and Up through the lists, without Enter or a typed key, leave every value as it was.
TEST_F(SerialPort, DownAndUpPassListsUnchanged) {
    settings.set(setting_id::serial_data_size, "7");
    settings.set(setting_id::serial_io_parity, "EVEN");
    to_stop_bits();
    port.feed({k::up});
    port.then([&] { EXPECT_TRUE(list_shown(parity_list)); });
    port.feed({k::up});
    port.then([&] { EXPECT_TRUE(list_shown(baud_list)); });
    port.feed({k::down, k::down, k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::serial_data_size), "7");
    // The baud value is its default: the form was entered with 9600, and it was never chosen from.
    EXPECT_EQ(value(setting_id::serial_io_baud), "9600 ");
    EXPECT_EQ(value(setting_id::serial_io_parity), "EVEN");
}

struct item_case {
    const char* name;
    // 0 means the word size list, 1 the baud list and 2 the parity list.
    int list;  // downs after the word size list is reached
    // These are the keys pressed inside that list. The last one, Enter, takes the item.
    std::vector<int> keys;
    setting_id setting;
    // The text expected in the field, padded with blanks to the field's width.
    std::string stored;
};

// Gives gtest the case name for failure messages.
void PrintTo(const item_case& c, std::ostream* os) { *os << c.name; }

class SerialItem : public SerialPort, public ::testing::WithParamInterface<item_case> {};

TEST_P(SerialItem, ItemFillsTheFieldWithTrailingBlanks) {
    const item_case& c = GetParam();
    to_word_list();
    for (int i = 0; i < c.list; ++i) port.feed({k::down});
    port.feed(c.keys);
    // The form is now in the field after the list. Up returns to the list's field.
    port.feed({k::up});  // back from the next field: the taken value shows
    port.then([&] {
        // Form rows 6, 7 and 8 are the word size, baud and parity fields.
        const int row = c.list == 0 ? 6 : c.list == 1 ? 7 : 8;
        EXPECT_EQ(field_on_screen(row, static_cast<int>(c.stored.size())), c.stored);
    });
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form());
    // Ctrl+Enter abandoned the form: nothing was stored.
    EXPECT_NE(value(c.setting), c.stored);

    // The same again, the form accepted from the next field.
    port.feed({k::enter, k::enter, k::enter});
    for (int i = 0; i < c.list; ++i) port.feed({k::down});
    port.feed(c.keys);
    // For WordSize7, ESC is pressed in the baud list, which takes its highlighted 9600 unchanged.
    port.feed({k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(c.setting), c.stored);
}

// Home and End step one item up and one item down, and Ctrl+Home and Ctrl+End jump to the first
// and last items. Baud300 takes five Homes from item 7, reaching item 2.
INSTANTIATE_TEST_SUITE_P(
    Items, SerialItem,
    ::testing::Values(
        item_case{"ParityOdd", 2, {k::end, k::end, k::enter}, setting_id::serial_io_parity, "ODD "},
        item_case{"ParityEven", 2, {k::end, k::enter}, setting_id::serial_io_parity, "EVEN"},
        item_case{"Baud19200FillsField", 1, {k::end, k::enter}, setting_id::serial_io_baud, "19200"},
        item_case{"Baud38400ByCtrlEnd", 1, {k::ctrl_end, k::enter}, setting_id::serial_io_baud, "38400"},
        item_case{"Baud110ByCtrlHome", 1, {k::ctrl_home, k::enter}, setting_id::serial_io_baud, "110  "},
        item_case{"Baud300", 1, {k::home, k::home, k::home, k::home, k::home, k::enter}, setting_id::serial_io_baud,
                  "300  "},
        item_case{"WordSize7", 0, {k::end, k::enter}, setting_id::serial_data_size, "7"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SerialPort, TypingInAListReopensItAndTypesNothing) {
    to_baud_list();
    port.feed({k::home, k::home});
    // Two Homes from 9600 move from item 7 to item 5.
    port.then([&] { EXPECT_EQ(highlighted_item(baud_list), 5); });
    // A digit, a letter or Tab reopens the list on the field's value without typing anything into
    // the field.
    port.feed({'5', 'a', k::tab});
    port.then([&] {
        // Open again on the field's value, which typing left as it was.
        EXPECT_TRUE(list_shown(baud_list));
        EXPECT_EQ(highlighted_item(baud_list), 7);
        EXPECT_EQ(field_on_screen(7, 5), "9600 ");
        EXPECT_EQ(port.bells(), 0);
    });
    // End from item 7 highlights 19200, and ESC takes it and stores the form.
    port.feed({k::end, k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::serial_io_baud), "19200");
}

TEST_F(SerialPort, ExtendedKeysLeaveTheListAlone) {
    to_baud_list();
    // Left, Right, PgUp and PgDn do nothing in a list. Only End moved the highlight, from item 7
    // to item 8.
    port.feed({k::end, k::left, k::right, k::pgup, k::pgdn});
    port.then([&] {
        EXPECT_TRUE(list_shown(baud_list));
        EXPECT_EQ(highlighted_item(baud_list), 8);
        EXPECT_EQ(port.bells(), 0);
    });
    port.feed({k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::serial_io_baud), "19200");
}

TEST_F(SerialPort, HomeOnFirstAndEndOnLastBeep) {
    to_parity_list();
    // Home on item 0 rings the bell and stays there.
    port.feed({k::home});
    port.then([&] {
        EXPECT_EQ(port.bells(), 1);
        EXPECT_EQ(highlighted_item(parity_list), 0);
    });
    // From NONE, two Ends reach ODD. The third rings the second bell.
    port.feed({k::end, k::end, k::end});
    port.then([&] {
        EXPECT_EQ(port.bells(), 2);
        EXPECT_EQ(highlighted_item(parity_list), 2);
    });
    port.feed({k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::serial_io_parity), "ODD ");
}

TEST_F(SerialPort, EscInAListTakesTheItemAndStoresTheForm) {
    // The single "Y" is stored as "YES". Three Enters still reach the word list, so typing it did
    // not move past the first field.
    port.type("Y");
    port.feed({k::enter, k::enter, k::enter, k::end, k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::buffered_serial_io), "YES");
    EXPECT_EQ(value(setting_id::serial_data_size), "7");
    EXPECT_EQ(con.layer.open_count(), 1);
}

TEST_F(SerialPort, CtrlEnterInAListStoresNothing) {
    const settings_block before = settings;
    port.type("Y");
    port.feed({k::enter, k::enter, k::enter, k::end, k::ctrl_enter});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(settings, before);
    EXPECT_EQ(con.layer.open_count(), 1);
    // After the form returns the abort key is ESC again, as the accept key is Ctrl+Enter again in
    // the General Data test.
    EXPECT_EQ(con.keys.abort_key, k::esc);
}

TEST_F(SerialPort, StopBitsThreeRefusedSilently) {
    to_stop_bits();
    // A 3 is refused without a bell, and the cursor stays on the single position of the stop bits
    // field.
    port.type("3");
    port.then([&] {
        EXPECT_EQ(port.cursor(), (screen_cursor{14, 51, cursor_shape::underline}));
        EXPECT_EQ(port.bells(), 0);
    });
    port.type("2");  // one position, last field: the form closes and stores
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::serial_io_stop_bits), "2");
}

// The text typed into the buffer size field, the keys after it, and the two columns expected
// there.
struct buffer_case {
    const char* typed;
    std::vector<int> keys_after;
    const char* stored;
};

class SerialBuffer : public SerialPort, public ::testing::WithParamInterface<buffer_case> {};

TEST_P(SerialBuffer, BufferSizeKeptInRangeElseClamped) {
    const buffer_case& c = GetParam();
    // One Enter moves from the first field to the buffer size field.
    port.feed({k::enter});
    port.type(c.typed);
    port.feed(c.keys_after);
    port.then([&] { EXPECT_EQ(port.row_text(7, 50, 2), c.stored); });
    port.feed({k::esc});
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::buffered_serial_io_buf), c.stored);
}

// One digit needs Enter and is shown left aligned with a trailing blank. Two digits fill the
// field. A value outside 3 to 32 becomes the nearer limit: 99 becomes 32, 2 becomes 3, and an
// emptied field becomes 3.
INSTANTIATE_TEST_SUITE_P(Buffer, SerialBuffer,
                         ::testing::Values(buffer_case{"4", {k::enter}, "4 "}, buffer_case{"16", {}, "16"},
                                           buffer_case{"31", {}, "31"}, buffer_case{"3", {k::enter}, "3 "},
                                           buffer_case{"99", {}, "32"}, buffer_case{"2", {k::enter}, "3 "},
                                           buffer_case{"", {k::del, k::enter}, "3 "}));

TEST_F(SerialPort, F2DoesNotMoveThisForm) {
    // F2 is ignored here. The Right arrow moves from column 50 to 51 inside the first field.
    port.feed({k::f2, k::right});
    port.then([&] {
        // The right arrow reached the field: the move mode never started.
        EXPECT_EQ(port.cursor(), (screen_cursor{6, 51, cursor_shape::underline}));
        EXPECT_EQ(port.screen().at(4, 10).ch, top_left);
        // The move prompt that the General Data form shows on row 24 is absent.
        EXPECT_EQ(port.row_text(24, 3, 10).find("Use"), std::string::npos);
        EXPECT_EQ(port.bells(), 0);
    });
    port.feed({k::ctrl_enter});
    ASSERT_TRUE(open_form());
}

}  // namespace
}  // namespace plv::test

namespace plv::test {
namespace {

// The mouse in the lists: a click on an item is Enter on it, the wheel
// moves the highlight as Home and End do, a click on another field moves
// there as Down and Up do, one outside the form accepts it as ESC does.
TEST_F(SerialPort, MouseInTheLists) {
    to_baud_list();
    // Wheel down is End on the list, moving from item 7 to item 8. Two wheels up then reach item
    // 6.
    port.wheel(false, 15, 65);
    port.then([&] { EXPECT_EQ(highlighted_item(baud_list), 8); });
    port.wheel(true, 15, 65);
    port.wheel(true, 15, 65);
    port.then([&] { EXPECT_EQ(highlighted_item(baud_list), 6); });
    // Row 10 is the top frame of the baud list, which is not an item.
    port.click(10, 65);  // the list's frame: nothing
    port.then([&] { EXPECT_TRUE(list_shown(baud_list)); });
    // Row 19 is item 19 - 10 - 1 = 8, which is 19200.
    port.click(19, 70);  // 19200, taken as by Enter: the parity list follows
    port.then([&] {
        EXPECT_FALSE(list_shown(baud_list));
        EXPECT_TRUE(list_shown(parity_list));
        // The baud field, form row 7, is at screen row 12.
        EXPECT_EQ(port.row_text(12, 51, 5), "19200");
    });
    // A click on another field moves there and opens that field's list.
    port.click(11, 51);  // the word size field
    port.then([&] { EXPECT_TRUE(list_shown(word_list)); });
    port.feed({k::end});  // 7
    // The click outside the form is ESC, which takes the highlighted 7 and stores the form.
    port.click(0, 0);     // outside the form: accepted with the highlighted item
    ASSERT_TRUE(open_form());
    EXPECT_EQ(value(setting_id::serial_io_baud), "19200");
    EXPECT_EQ(value(setting_id::serial_data_size), "7");
    EXPECT_EQ(con.layer.open_count(), 1);
}

}  // namespace
}  // namespace plv::test
