/*
 * Save, the leaving question and the unreadable-file notice, built on save_settings. save_asking
 * loops over save attempts. When save_settings holds back because the file changed on disk or was
 * never read, the user is asked, and a yes sets the matching flag in save_leave so the next
 * attempt passes that check. A write or a failure ends the loop. may_leave compares the live
 * settings with saved_settings, which only a successful save refreshes.
 */
#include "app/save_and_leave.h"

#include <optional>
#include <string>
#include <vector>

#include "app/menu.h"
#include "app/program.h"
#include "screen/modal_scope.h"
#include "settings/config_file.h"

namespace plv {

namespace {

// Fits a long text into a line by keeping its end, where a path names the file.
std::string fit(const std::string& text, std::size_t width) {
    // Keeps the last width - 3 characters behind "...": a 70-character path at width 57 keeps its
    // last 54, 57 characters in all.
    if (text.size() <= width) return text;
    return "..." + text.substr(text.size() - (width - 3));
}

constexpr std::size_t line_width = 57;
constexpr std::size_t description_width = 79;

// The 35 settings compared by value: a change undone by hand is no change.
bool same_settings(const settings_block& a, const settings_block& b) {
    // Every entry of setting_table is compared through value(), so a setting changed and then set
    // back counts as unchanged.
    for (const auto& s : setting_table())
        if (a.value(s.id) != b.value(s.id)) return false;
    return true;
}

// A notice whose F1 shows the topic `help_key`.
void notice_with_help(console& con, const std::string& title, const std::vector<std::string>& lines,
                      const std::string& help_key) {
    const help_key_scope help(con.keys, help_key);
    show_notice_lines(con, title, lines);
}

// Save with its questions; true when the file was written.
bool save_asking(program& p, menu* m) {
    console& con = p.con;
    save_leave leave;
    for (;;) {
        const save_outcome out = save_settings(p.settings, p.cfg, leave);
        switch (out.status) {
        case save_status::saved: {
            // Refreshing the saved copy here is what makes may_leave let the user go without a
            // question afterwards.
            p.saved_settings = p.settings;
            const std::string prefix = "Saved to ";
            con.layer.show_description(prefix + fit(p.cfg.path, description_width - prefix.size()));
            // may_leave passes no menu, so the Saved to line is only marked to stay when Save came
            // from a menu.
            if (m != nullptr) m->keep_description = true;
            return true;
        }
        case save_status::failed:
            // The old file is untouched; the user must learn that nothing was saved.
            notice_with_help(con, "Settings NOT Saved",
                             {fit(p.cfg.path, line_width), fit(out.reason, line_width), "Press ENTER to Continue"},
                             "save_failed");
            return false;
        case save_status::changed_on_disk:
            if (!is_yes(ask_question(con, "PLOVIK.CFG Changed on Disk",
                                     {fit(p.cfg.path, line_width), fit(out.reason, line_width),
                                      "Overwrite it with these settings?  Y = Yes, other = No"},
                                     "save_changed_on_disk")))
                return false;
            // After a yes the loop tries again with this check passed over, so the next round
            // meets either the never-read question, the write or a failure.
            leave.overwrite_changed = true;
            break;
        case save_status::never_read:
            if (!is_yes(ask_question(con, "PLOVIK.CFG Was Never Read",
                                     {fit(p.cfg.path, line_width), fit(out.reason, line_width),
                                      "Its settings were not read: saving replaces them all.",
                                      "Replace it with these settings?  Y = Yes, other = No"},
                                     "save_unread_file")))
                return false;
            // Both flags can end up set when the file was both unread and changed; each question
            // is asked at most once per save.
            leave.replace_unread = true;
            break;
        }
    }
}

}  // namespace

int save_action(program& p, menu& m) {
    save_asking(p, &m);
    return 0;
}

bool may_leave(program& p) {
    if (same_settings(p.settings, p.saved_settings)) return true;
    const int key = ask_question(p.con, "Unsaved Changes",
                                 {"The settings have changes that are not saved.", "Save them before leaving?",
                                  "Y  Save and leave    N  Leave without saving    ESC  Stay"},
                                 "leave_unsaved");
    // Y returns the save's own result, so a failed save keeps the user in the program; N leaves;
    // ESC and every other key stay.
    if (is_yes(key)) return save_asking(p, nullptr);
    return key == 'N' || key == 'n';
}

void tell_unreadable_cfg(program& p) {
    // Any cfg state other than unreadable shows nothing.
    if (p.cfg.state != cfg_state::unreadable) return;
    notice_with_help(p.con, "PLOVIK.CFG Could Not Be Read",
                     {fit(p.cfg.path, line_width), fit(p.cfg.unread_reason, line_width),
                      "The built-in defaults are shown instead.", "Press ENTER to Continue"},
                     "cfg_unreadable");
}

}  // namespace plv
