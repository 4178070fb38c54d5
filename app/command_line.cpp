/*
 * Parses the arguments in one pass. Each option is looked up in a table, and its row's action
 * writes into command_line. Mode options go through choose(), which lets each mode be chosen once
 * (--set more than once) and refuses a second, different mode. Words that are not options are
 * collected as operands. After the loop they become more --set assignments, or an "unexpected
 * argument" error in any other mode. The first error stops parsing, and the partly filled command
 * line is returned with it.
 */
#include "app/command_line.h"

namespace plv {

namespace {

using option_action = void (*)(command_line& cmd, std::string_view value, std::string& error);

struct option_spec {
    std::string_view name;  // long name, without the dashes
    char short_name;        // 0 when there is none
    bool takes_value;
    option_action action;
};

// Editor is the starting mode, so the first mode option is always accepted. For example, "--list
// --check" gives "options '--list' and '--check' cannot be used together", "--list --list" gives
// "option '--list' given twice", and "--set a=1 --set b=2" is accepted.
void choose(command_line& cmd, cli_mode mode, std::string_view option, std::string& error) {
    if (cmd.mode != cli_mode::editor && cmd.mode != mode) {
        error = "options '" + cmd.mode_option + "' and '" + std::string(option) + "' cannot be used together";
        return;
    }
    if (cmd.mode == mode && mode != cli_mode::set) {
        error = "option '" + std::string(option) + "' given twice";
        return;
    }
    cmd.mode = mode;
    cmd.mode_option = std::string(option);
}

// Adding an option is one row here.
constexpr option_spec options[] = {
    {"file", 0, true, [](command_line& c, std::string_view v, std::string&) { c.file = std::string(v); }},
    {"list", 0, false, [](command_line& c, std::string_view, std::string& e) { choose(c, cli_mode::list, "--list", e); }},
    {"get", 0, true, [](command_line& c, std::string_view v, std::string& e) {
         choose(c, cli_mode::get, "--get", e);
         c.get_name = std::string(v);
     }},
    {"set", 0, true, [](command_line& c, std::string_view v, std::string& e) {
         choose(c, cli_mode::set, "--set", e);
         c.assignments.emplace_back(v);
     }},
    {"apply", 0, true, [](command_line& c, std::string_view v, std::string& e) {
         choose(c, cli_mode::apply, "--apply", e);
         c.set_name = std::string(v);
     }},
    {"no-mouse", 0, false, [](command_line& c, std::string_view, std::string&) { c.mouse = false; }},
    {"check", 0, false, [](command_line& c, std::string_view, std::string& e) { choose(c, cli_mode::check, "--check", e); }},
    {"help", 'h', false, [](command_line& c, std::string_view, std::string& e) { choose(c, cli_mode::help, "--help", e); }},
    {"version", 'V', false,
     [](command_line& c, std::string_view, std::string& e) { choose(c, cli_mode::version, "--version", e); }},
};

// The option a long name (or an unambiguous beginning of one) stands for.
const option_spec* find_long(std::string_view name, std::string& error) {
    // An exact name wins even if it also begins a longer name; otherwise exactly one row must
    // start with the name. Every current name starts with a different letter, so one letter is
    // enough, as in "--l" for list. An empty name, as in "--=x", matches every row and is reported
    // as ambiguous.
    const option_spec* found = nullptr;
    int matches = 0;
    for (const option_spec& o : options) {
        if (!o.name.starts_with(name)) continue;
        if (o.name == name) return &o;
        found = &o;
        ++matches;
    }
    if (matches == 1) return found;
    error = std::string(matches == 0 ? "unrecognized" : "ambiguous") + " option '--" + std::string(name) + "'";
    return nullptr;
}

const option_spec* find_short(char c) {
    for (const option_spec& o : options)
        if (o.short_name != 0 && o.short_name == c) return &o;
    return nullptr;
}

}  // namespace

parsed_command_line parse_command_line(std::span<const std::string_view> args) {
    parsed_command_line r;
    command_line& cmd = r.cmd;
    std::vector<std::string_view> operands;
    bool options_ended = false;

    // The r.error test in the condition also ends the loop when an action, through choose(), sets
    // an error without a break.
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" and every word after "--" are operands, even if they start with a dash.
        if (options_ended || arg == "-" || !arg.starts_with('-')) {
            operands.push_back(arg);
        } else if (arg == "--") {
            options_ended = true;
        } else if (arg.starts_with("--")) {
            const std::string_view body = arg.substr(2);
            const std::size_t eq = body.find('=');
            // With no '=' in the body, eq is npos and substr keeps the whole body as the name.
            const option_spec* o = find_long(body.substr(0, eq), r.error);
            if (o == nullptr) break;
            std::string_view value;
            if (eq != std::string_view::npos) {
                if (!o->takes_value) {
                    r.error = "option '--" + std::string(o->name) + "' doesn't allow an argument";
                    break;
                }
                value = body.substr(eq + 1);
            } else if (o->takes_value) {
                if (i + 1 == args.size()) {
                    r.error = "option '--" + std::string(o->name) + "' requires an argument";
                    break;
                }
                // The next argument becomes the value even if it starts with a dash, so "--get
                // --list" asks for a setting named "--list".
                value = args[++i];
            }
            o->action(cmd, value, r.error);
        } else {
            // Grouped short options such as "-hV" run letter by letter; here the second letter
            // fails in choose() because help and version are different modes.
            for (char c : arg.substr(1)) {
                const option_spec* o = find_short(c);
                // A letter with no row, such as "-x", gives "invalid option -- 'x'". No short
                // option takes a value, so there is nothing for one to consume.
                if (o == nullptr || o->takes_value) {
                    r.error = "invalid option -- '" + std::string(1, c) + "'";
                    break;
                }
                o->action(cmd, {}, r.error);
                if (!r.error.empty()) break;
            }
        }
    }
    if (!r.error.empty()) return r;

    // Operands join the assignments after those given with --set, wherever they stood: "b=2 --set
    // a=1" gives a=1 and then b=2.
    if (cmd.mode == cli_mode::set) {
        cmd.assignments.insert(cmd.assignments.end(), operands.begin(), operands.end());
    } else if (!operands.empty()) {
        r.error = "unexpected argument '" + std::string(operands.front()) + "'";
    }
    return r;
}

}  // namespace plv
