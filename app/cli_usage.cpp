// The text of --help.
#include "app/settings_cli.h"

namespace plv {

// Adjacent string literals join into one fixed text, so nothing here can fail. It names the same
// options as the option table that parse_command_line reads, so an option added there needs its
// line here as well.
std::string usage_text() {
    // The six usage forms never mix modes because choose() refuses a second, different mode
    // option. --set is the only mode option that may repeat. Words after --set that do not start
    // with a dash arrive as operands, which is how "--set NAME=VALUE..." takes several
    // assignments. --file and --no-mouse set fields without choosing a mode, so they can go with
    // any form.
    return "Usage: plvset [--file FILE] [--no-mouse]     the full-screen editor\n"
           "  or:  plvset [--file FILE] --list           every setting as NAME=VALUE\n"
           "  or:  plvset [--file FILE] --get NAME       one setting's value\n"
           "  or:  plvset [--file FILE] --set NAME=VALUE...  set values and save\n"
           "  or:  plvset [--file FILE] --apply SET      apply a default set and save\n"
           "  or:  plvset [--file FILE] --check          report what the editor would change\n"
           "Edit, read, set or check PLOVIK.CFG, the settings file of PLOVIK.\n"
           "\n"
           "      --file FILE      work on FILE instead of the PLOVIK.CFG found in the\n"
           "                         current directory or along PATH\n"
           "      --no-mouse       the editor leaves the mouse to the terminal\n"
           "      --list           print every setting as NAME=VALUE, in file order\n"
           "      --get NAME       print the value of the setting NAME\n"
           "      --set NAME=VALUE...  take each value as its form field would and save;\n"
           "                         one refused value writes nothing\n"
           "      --apply SET      apply autocad, orcad, pointline, schema, default-cad\n"
           "                         or serial, and save\n"
           "      --check          report, one line each, values the editor would change\n"
           "                         or refuse, long lines, missing lines and END\n"
           "  -h, --help           show this help and exit\n"
           "  -V, --version        show the version and exit\n"
           "\n"
           "NAME is a setting's identifier, such as max_number_lables or serial_io_baud;\n"
           "'plvset --list' shows them all. Trailing blanks are left out of values shown.\n"
           "Without a file, --set and --apply create PLOVIK.CFG in the current directory.\n"
           "\n"
           "Exit status: 0 success, 1 a refused value, findings or a failed save,\n"
           "2 a usage error.\n"
           "\n"
           "Example:\n"
           "  plvset --set serial_io_baud=19200 buffered_serial_io=yes && plvset --check\n";
}

}  // namespace plv
