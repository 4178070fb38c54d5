// key_code values: a character key gives its code (1 to 255), a key without
// a character gives 256 plus its PC keyboard scan code.
#pragma once

namespace plv::keys {

// Keys below 256 are character codes, so backspace, tab and esc arrive as their control bytes.
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
// ctrl_enter and esc are the starting values of keyboard's accept_key and abort_key, which
// swap_form_keys exchanges.
inline constexpr int ctrl_enter = 10;
inline constexpr int enter = 13;
inline constexpr int esc = 27;

// f1 is 256 + 59; F1 to F10 have consecutive scan codes, so f10 is 256 + 68.
inline constexpr int f1 = 315;
// f2 is also the default window_hot_key and window_end_key of keyboard.
inline constexpr int f2 = 316;
inline constexpr int f3 = 317;
inline constexpr int f4 = 318;
inline constexpr int f5 = 319;
inline constexpr int f6 = 320;
inline constexpr int f7 = 321;
inline constexpr int f8 = 322;
inline constexpr int f9 = 323;
inline constexpr int f10 = 324;
// f11 and f12 do not follow f10: 389 is 256 + 133.
inline constexpr int f11 = 389;
inline constexpr int f12 = 390;
inline constexpr int home = 327;
inline constexpr int up = 328;
inline constexpr int pgup = 329;
inline constexpr int left = 331;
inline constexpr int right = 333;
inline constexpr int end = 335;
inline constexpr int down = 336;
inline constexpr int pgdn = 337;
inline constexpr int ins = 338;
inline constexpr int del = 339;
inline constexpr int shift_tab = 271;
inline constexpr int ctrl_left = 371;
inline constexpr int ctrl_right = 372;
inline constexpr int ctrl_end = 373;
inline constexpr int ctrl_pgdn = 374;
inline constexpr int ctrl_home = 375;
inline constexpr int ctrl_pgup = 388;

}  // namespace plv::keys
