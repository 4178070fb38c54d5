// The command-line modes over PLOVIK.CFG, by the editor's own rules: the
// file is found and read as the editor reads it, values are taken by the
// forms' fields, and the editor's Save writes the file.
#include "app/settings_cli.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "forms/field_input.h"
#include "forms/validators.h"
#include "settings/config_file.h"
#include "settings/config_source.h"
#include "settings/file_search.h"

namespace plv {

namespace {

// Only ASCII A to Z are folded; every other byte compares as it is.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    // The size check comes first, so std::equal never reads past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string trim_right(std::string s) {
    // An empty or all-blank string gives npos, and npos + 1 wraps to 0, so the whole string is
    // erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string quoted(std::string_view s) {
    std::string q(1, '"');
    q.append(s).push_back('"');
    return q;
}

// The settings file a mode works on.
struct cfg_source {
    // The settings read from text, or the built-in defaults when there is no file.
    settings_block block;
    std::string name;                // where Save writes
    std::optional<std::string> text;  // none when there is no file yet
};

// Finds and reads the file as the editor does (or the one --file names).
// `need_file`: a missing file is an error rather than the defaults.
std::optional<cfg_source> open_cfg(const command_line& cmd, const cli_env& env, bool need_file, int& status) {
    // The name comes from --file as given, or from the first PLOVIK.CFG along PATH. When neither
    // yields one and no file is required, the default name is used with default settings and no
    // text, so a later Save creates the file.
    cfg_source src;
    if (cmd.file) {
        src.name = *cmd.file;
    } else if (auto found = find_on_path(cfg_default_name, env.path)) {
        src.name = *found;
    } else {
        if (need_file) {
            env.err("plvset: no PLOVIK.CFG in the current directory or along PATH\n");
            status = exit_refused;
            return std::nullopt;
        }
        src.name = cfg_default_name;
        load_settings_text(src.block, std::nullopt);
        return src;
    }
    file_contents contents = read_whole_file(src.name);
    // A file that does not exist is accepted as defaults only when need_file is false; any other
    // read error, or a missing file that was required, is reported with strerror and gives status
    // 1.
    if (!contents.bytes && (contents.error != ENOENT || need_file)) {
        env.err("plvset: " + src.name + ": " + std::strerror(contents.error) + "\n");
        status = exit_refused;
        return std::nullopt;
    }
    src.text = std::move(contents.bytes);
    load_settings_text(src.block, src.text);
    return src;
}

// Every write of the file goes through here: the editor's Save.
int save_cfg(const cfg_source& src, const cli_env& env) {
    // A failed save reports its reason on standard error and gives status 1; success gives 0.
    const save_result r = save_settings(src.block, src.name);
    if (r.ok) return exit_ok;
    env.err("plvset: cannot save " + src.name + ": " + r.reason + "\n");
    return exit_refused;
}

// What each check accepts, in words (the checks themselves stay in the
// validators).
struct validator_words {
    int (*validator)(std::string&, const validator_context&);
    const char* words;
};
// Phrases are found by comparing validator function pointers, so a validator absent from this
// table gets no phrase.
const std::array<validator_words, 8>& validator_phrases() {
    static const std::array<validator_words, 8> phrases{{
        {yes_no_validator, "YES or NO (a first letter Y or N)"},
        {minimum_0_010_validator, "0.010 or more"},
        {range_10_2000_validator, "10 to 2000"},
        {range_3_64_validator, "3 to 64"},
        {range_3_32_validator, "3 to 32"},
        {stop_bits_validator, "1 or 2"},
        {not_blank_validator, "not blank"},
        {short_length_validator, "more than 00.00"},
    }};
    return phrases;
}

// nullptr means no phrase; describe_field then adds nothing for the check.
const char* phrase_for(const field_spec& definition) {
    for (const validator_words& v : validator_phrases())
        if (v.validator == definition.validator) return v.words;
    return nullptr;
}

int apply_named_set(settings_block& block, std::string_view name) {
    constexpr std::array<std::string_view, 5> vendor_names{"autocad", "orcad", "pointline", "schema", "default-cad"};
    // The names map by position onto vendor_default_sets(), so their order follows that table's
    // order.
    for (std::size_t i = 0; i < vendor_names.size(); ++i)
        if (same_ignoring_case(name, vendor_names[i])) {
            block.apply(vendor_default_sets()[i]);
            return 0;
        }
    if (same_ignoring_case(name, "serial")) {
        block.apply_serial_defaults();
        return 0;
    }
    // Any other name leaves block untouched and gives -1.
    return -1;
}

// length is the current value's size, passed to describe_field so the picture is described only as
// far as that width.
std::string refusal(std::string_view assignment, const field_input& r, const field_rule& rule,
                    std::string_view name, std::size_t length) {
    std::string why;
    switch (r.how) {
    case field_input::bounded:
        // bounded means the form would clamp the value; r.text is what it would become, shown to
        // the user instead of being saved.
        why = "out of range (the form would make it ";
        why += quoted(r.text);
        why += "); ";
        break;
    case field_input::refused_choice: why = "not in its list; "; break;
    case field_input::refused_check: why = "refused by its field; "; break;
    default: why = "does not fit its field; "; break;
    }
    return "plvset: " + std::string(assignment) + ": " + why + std::string(name) + " takes " +
           describe_field(rule, length) + "\n";
}

// Every assignment is parsed and checked by name before the file is opened, then all values are
// taken into a copy of the settings, and that copy is saved only when none was refused.
int run_set(const command_line& cmd, const cli_env& env) {
    // Names first: a malformed request writes nothing and reads nothing.
    std::vector<std::pair<setting_id, std::string>> wanted;
    for (const std::string& a : cmd.assignments) {
        const std::size_t eq = a.find('=');
        // "baud" without = is a usage error with status 2 before any file is read.
        if (eq == std::string::npos) return usage_error(env, "'" + a + "' is not NAME=VALUE");
        const auto id = setting_by_name(std::string_view(a).substr(0, eq));
        if (!id) return usage_error(env, "unknown setting '" + a.substr(0, eq) + "'");
        // Everything after the first = is the value, so "NAME=a=b" gives the value "a=b".
        wanted.emplace_back(*id, a.substr(eq + 1));
    }
    int status = exit_ok;
    // A missing file is not an error here: the values go onto the defaults, and Save creates the
    // file.
    auto src = open_cfg(cmd, env, false, status);
    if (!src) return status;

    // All or nothing: every value is taken into a copy, which is saved only
    // when none was refused.
    settings_block changed = src->block;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const auto& [id, value] = wanted[i];
        const field_rule rule = cli_field_rule(id);
        // Each value is taken against the copy's current value, so a setting named twice is taken
        // against the first new value.
        const std::string current = changed.value(id);
        const field_input r = take_field_input(rule, current, value);
        if (r.how == field_input::taken) {
            changed.set(id, r.text);
        } else {
            // Every refused assignment is reported, not only the first, before the status is
            // returned.
            env.err(refusal(cmd.assignments[i], r, rule, info(id).name, current.size()));
            status = exit_refused;
        }
    }
    // One refusal leaves the file unwritten, even for the values that were taken.
    if (status != exit_ok) return status;
    src->block = changed;
    return save_cfg(*src, env);
}

}  // namespace

std::optional<setting_id> setting_by_name(std::string_view name) {
    // Linear case-insensitive scan; the first name that matches wins.
    for (const setting_info& s : setting_table())
        if (same_ignoring_case(name, s.name)) return s.id;
    return std::nullopt;
}

field_rule cli_field_rule(setting_id id) {
    // Sort and Compress set "YES" or "NO "; given a value it is taken as a
    // yes/no field takes one.
    static const field_spec sort_mode_spec{0, 0, setting_id::sort_mode, "AAA", field_kind::standard, yes_no_validator, ""};
    // A setting with no form field gets the built-in rule: picture AAA with the yes/no check and
    // no list.
    if (auto rule = field_rule_for(id)) return *rule;
    return {&sort_mode_spec, {}};
}

std::string describe_field(const field_rule& rule, std::size_t length) {
    const field_spec& definition = *rule.definition;
    // A field with a list is described by its choices alone, for example "one of A, B, C".
    if (!rule.choices.empty()) {
        std::string s = "one of";
        for (std::size_t i = 0; i < rule.choices.size(); ++i)
            s += (i == 0 ? " " : ", ") + std::string(rule.choices[i]);
        return s;
    }
    if (definition.validator == yes_no_validator) return phrase_for(definition);

    // The picture is cut to the current value's length, so for picture "9999" and length 2 only
    // "99" is described.
    const std::string_view picture = std::string_view(definition.picture).substr(0, std::min(length, std::strlen(definition.picture)));
    std::string s = "up to " + std::to_string(std::count_if(picture.begin(), picture.end(), is_picture_char));
    // An empty picture is described as digits.
    switch (picture.empty() ? '9' : picture.front()) {
    case '9': s += " digits"; break;
    case 'A': s += " letters (turned to upper case)"; break;
    case 'a': s += " letters"; break;
    case 'X': s += " characters (letters turned to upper case)"; break;
    default: s += " characters"; break;
    }
    const std::size_t point = picture.find('.');
    // Columns count from 1: in "99.99" the point sits at index 2, so it is column 3.
    if (point != std::string_view::npos) s += " with the point in column " + std::to_string(point + 1);
    s += " (picture " + std::string(picture) + ")";
    if (definition.validator == squeeze_blanks_validator) s += ", blanks removed";
    if (const char* p = phrase_for(definition)) s += ", " + std::string(p);
    return s;
}

int usage_error(const cli_env& env, std::string_view message) {
    env.err("plvset: " + std::string(message) + "\nTry 'plvset --help' for more information.\n");
    return exit_usage;
}

int run_settings_command(const command_line& cmd, const cli_env& env) {
    int status = exit_ok;
    switch (cmd.mode) {
    // The editor is run elsewhere, so asking for it here is a usage error.
    case cli_mode::editor: return exit_usage;  // not a command-line mode
    case cli_mode::help: env.out(usage_text()); return exit_ok;
    case cli_mode::version: env.out("plvset " + env.version + "\n"); return exit_ok;
    case cli_mode::list: {
        // A file is required only when --file names one; otherwise a missing PLOVIK.CFG lists the
        // defaults.
        auto src = open_cfg(cmd, env, cmd.file.has_value(), status);
        if (!src) return status;
        std::string out;
        for (const cfg_field& f : cfg_field_table())
            out += std::string(info(f.id).name) + "=" + trim_right(src->block.value(f.id)) + "\n";
        env.out(out);
        return exit_ok;
    }
    case cli_mode::get: {
        const auto id = setting_by_name(cmd.get_name);
        if (!id) return usage_error(env, "unknown setting '" + cmd.get_name + "'");
        auto src = open_cfg(cmd, env, cmd.file.has_value(), status);
        if (!src) return status;
        env.out(trim_right(src->block.value(*id)) + "\n");
        return exit_ok;
    }
    case cli_mode::set: return run_set(cmd, env);
    case cli_mode::apply: {
        // The name is first tried on a scratch block, so an unknown set is a usage error before
        // any file is read or written.
        settings_block probe;
        if (apply_named_set(probe, cmd.set_name) != 0)
            return usage_error(env, "unknown set '" + cmd.set_name +
                                        "' (autocad, orcad, pointline, schema, default-cad or serial)");
        auto src = open_cfg(cmd, env, false, status);
        if (!src) return status;
        apply_named_set(src->block, cmd.set_name);
        return save_cfg(*src, env);
    }
    case cli_mode::check: {
        // need_file is true here, so open_cfg only succeeds with text present and *src->text is
        // always set.
        auto src = open_cfg(cmd, env, true, status);
        if (!src) return status;
        std::string out;
        for (const std::string& f : check_settings_text(src->name, *src->text)) out += f + "\n";
        env.out(out);
        // Any finding at all gives status 1; a file with none gives 0 and prints nothing.
        return out.empty() ? exit_ok : exit_refused;
    }
    }
    // Reached only by a mode value outside the cases above.
    return exit_usage;
}

}  // namespace plv
