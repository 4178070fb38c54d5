// Bar and pull-down menus: a menu is a table of items, each running an
// action or a submenu on Enter.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/console.h"

namespace plv {

enum menu_look { STDHORIZ, STDVERT };

// Item flags.
inline constexpr int item_separator = 2;
inline constexpr int item_action = 4;
inline constexpr int item_submenu = 8;

struct menu;
// Returns 0 to keep its menu open (every action of this program does).
using menu_action = std::function<int(menu&)>;

struct menu_item {
    std::string text;
    std::string description;
    std::optional<std::string> help_key;
    menu_action action;
    menu* submenu = nullptr;
    int flags = item_action;
};

struct menu {
    menu_look look = STDVERT;
    int top = 0;
    int left = 0;
    int width = 0;  // 80 for the bar; longest text + 2 for a pull-down
    std::string title;
    text_attribute normal = 27;     // light cyan on blue
    text_attribute highlight = 113; // blue on light grey
    text_attribute border = 23;     // light grey on blue
    std::optional<std::string> help_key;
    std::vector<menu_item> items;
    int current = 0;
    // Asked on ESC before the menu is left; false keeps it running.
    std::function<bool()> may_leave;
    // Set by an action whose message on the description line must stay
    // until the next key.
    bool keep_description = false;
    // While a submenu runs: the menu it was opened from, and the item of
    // that menu a click outside the submenu chose (-1: none).
    menu* opened_from = nullptr;
    int clicked_item = -1;
};

// The item of a shown menu at a screen cell, or -1.
int menu_item_at(const menu& m, int row, int col);

// Fills in width for a pull-down from its items.
void fit_menu(menu& m);

// Runs the menu until ESC is pressed in it.
void run_menu(console& con, menu& m);

// A notice box with the message as its title; any key but the hot keys
// closes it.
void show_notice(console& con, const std::string& message);

// A notice box of several lines under a title, closed like show_notice.
void show_notice_lines(console& con, const std::string& title, const std::vector<std::string>& lines);

// A notice box that asks: the lines under a title, F1 showing the topic
// `help_key`; returns the key that answered.
int ask_question(console& con, const std::string& title, const std::vector<std::string>& lines,
                 const std::string& help_key);

// True for Y or y.
bool is_yes(int key);

}  // namespace plv
