// --check: what the editor would do to a PLOVIK.CFG that it would not say.
// The file is read by the editor's rules; each value then passes through
// its form field as it would when the user walks the form.
#include <cstring>
#include <optional>

#include "app/settings_cli.h"
#include "forms/field_input.h"
#include "settings/config_file.h"
#include "settings/config_source.h"

namespace plv {

namespace {

constexpr char ctrl_z = 26;
constexpr std::size_t max_line = 255;  // its line end included, as the reader counts

// The lines as the reader sees them: CR bytes dropped, Ctrl-Z ends the
// file, a line of more than max_line characters goes on as the next line.
// Each line without its line end.
std::vector<std::string> reader_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (char c : text) {
        if (c == ctrl_z) break;
        if (c == '\r') continue;
        open = true;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            continue;
        }
        line.push_back(c);
        if (line.size() == max_line) {
            lines.push_back(line);
            line.clear();
            open = false;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

std::string quoted(std::string_view s) {
    std::string q(1, '"');
    q.append(s).push_back('"');
    return q;
}

// A finding for a value as its field would treat it, or none.
std::optional<std::string> value_finding(setting_id id, const std::string& value) {
    const field_rule rule = cli_field_rule(id);
    const field_pass pass = pass_through_field(rule, value);
    const std::string takes = "; it takes " + describe_field(rule, value.size());
    switch (pass.how) {
    case field_pass::clean: return std::nullopt;
    case field_pass::literal_rewritten:
        return quoted(value) + " would be rewritten to " + quoted(pass.text) + " by its picture " + rule.definition->picture;
    case field_pass::not_in_list: return quoted(value) + " is not in its list" + takes;
    case field_pass::refused: return quoted(value) + " would be refused" + takes;
    case field_pass::rewritten:
        if (numeric_picture(rule.definition->picture))
            return quoted(value) + " is out of range and would become " + quoted(pass.text) + takes;
        return quoted(value) + " would be rewritten to " + quoted(pass.text);
    case field_pass::foreign_chars: return quoted(value) + " holds characters its field cannot take" + takes;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> check_settings_text(std::string_view file, std::string_view text) {
    std::vector<std::string> findings;
    auto add = [&](std::size_t line, std::string_view name, const std::string& what) {
        findings.push_back(std::string(file) + ":" + std::to_string(line) + ": " + std::string(name) + ": " + what);
    };

    const std::vector<std::string> lines = reader_lines(text);
    if (lines.empty()) {
        add(1, "header", "the file is empty; no setting has a line");
        return findings;
    }
    if (lines[0] != cfg_header) add(1, "header", quoted(lines[0]) + " is not " + quoted(cfg_header) + "; Save writes it");

    settings_block block;
    load_settings_text(block, std::string(text));
    const auto& table = cfg_field_table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const cfg_field& f = table[i];
        const std::size_t number = i + 2;
        const char* name = info(f.id).name;
        if (number > lines.size()) {
            add(number, name,
                "the file ends before this setting; " + std::to_string(table.size() - i) +
                    " settings have no line and keep their defaults");
            return findings;
        }
        const std::string& line = lines[number - 1];
        const auto len = static_cast<std::size_t>(f.width - 1);
        if (line.size() > len && line.find_first_not_of(' ', len) != std::string::npos) {
            add(number, name,
                "the line is longer than the setting's " + std::to_string(len) + " characters; " +
                    quoted(line.substr(len)) + " is ignored");
            continue;
        }
        if (auto what = value_finding(f.id, block.value(f.id))) add(number, name, *what);
    }
    const std::size_t end_line = table.size() + 2;
    if (lines.size() < end_line)
        add(end_line, "END", "missing; the file ends after line " + std::to_string(lines.size()));
    else if (lines[end_line - 1] != "END")
        add(end_line, "END", "missing; the line holds " + quoted(lines[end_line - 1]));
    return findings;
}

}  // namespace plv
