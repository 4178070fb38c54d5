// Extended attributes (POSIX ACLs among them, stored as system.posix_acl_*)
// carried from a file to its replacement.
#pragma once

namespace plv {

// Makes the attributes of `to` those of `from`: copies each one and removes
// any `to` has that `from` lacks (a directory's default ACL, for one). False
// when any of it fails; a file system without attributes counts as done.
bool copy_xattrs(int from, int to);

}  // namespace plv
