// The field tables of the five forms, readable without opening a form, so
// that the command line takes a value by the same rules as the form's field.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "forms/form.h"

namespace plv {

std::span<const field_spec> general_data_fields();
std::span<const field_spec> swap_file_fields();
std::span<const field_spec> lables_fields();
std::span<const field_spec> serial_port_fields();
std::span<const field_spec> disc_parameters_fields();

// One field as its form's table defines it, with the items of its pick-list
// column (empty when it has none).
struct field_rule {
    const field_spec* definition = nullptr;
    std::span<const std::string_view> choices;
};

// The field that edits a setting; none for sort_mode, which has no form.
std::optional<field_rule> field_rule_for(setting_id id);

}  // namespace plv
