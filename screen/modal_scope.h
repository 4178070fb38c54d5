// Scoped changes to the keyboard's shared state. A modal view (a menu, a
// form, a form field, help, the move mode) sets what it needs on entry and
// the previous state comes back when it ends, on every way out.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "screen/keyboard.h"

namespace plv {

// Gives a field a value for the life of the scope.
template <class T>
class scoped_change {
public:
    scoped_change(T& field, T value) : field_(field), saved_(std::exchange(field, std::move(value))) {}
    ~scoped_change() { field_ = std::move(saved_); }
    scoped_change(const scoped_change&) = delete;
    scoped_change& operator=(const scoped_change&) = delete;

    // The value the field had before the scope.
    const T& saved() const { return saved_; }

private:
    T& field_;
    T saved_;
};

// While a form is open, accept_key and abort_key trade places.
class form_keys_scope {
public:
    explicit form_keys_scope(keyboard& keys) : keys_(keys) { keys_.swap_form_keys(); }
    ~form_keys_scope() { keys_.swap_form_keys(); }
    form_keys_scope(const form_keys_scope&) = delete;
    form_keys_scope& operator=(const form_keys_scope&) = delete;

private:
    keyboard& keys_;
};

// The help key F1 shows while the scope lasts; the one before comes back at
// its end. A menu moves it along with its highlight through set().
class help_key_scope {
public:
    explicit help_key_scope(keyboard& keys) : help_key_scope(keys, keys.current_help_key) {}
    help_key_scope(keyboard& keys, std::optional<std::string> key)
        : keys_(keys), change_(keys.current_help_key, std::move(key)) {}

    void set(std::optional<std::string> key) { keys_.current_help_key = std::move(key); }
    const std::optional<std::string>& saved() const { return change_.saved(); }

private:
    keyboard& keys_;
    scoped_change<std::optional<std::string>> change_;
};

}  // namespace plv
