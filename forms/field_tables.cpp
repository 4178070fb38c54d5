// Finds the form field that edits a setting, in the forms' own tables.
#include "forms/field_tables.h"

#include <array>

namespace plv {

std::optional<field_rule> field_rule_for(setting_id id) {
    using table = std::span<const field_spec> (*)();
    constexpr std::array<table, 5> tables{general_data_fields, swap_file_fields, lables_fields,
                                          serial_port_fields, disc_parameters_fields};
    for (table t : tables)
        for (const field_spec& f : t()) {
            if (f.setting != id) continue;
            field_rule rule{&f, {}};
            if (f.choices != nullptr) rule.choices = f.choices->items;
            return rule;
        }
    return std::nullopt;
}

}  // namespace plv
