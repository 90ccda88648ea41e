#pragma once

// Before the desk starts the terminal service: the service outlives its
// caller, so it must not inherit the caller's descriptors (a pipe it held
// would never end for its reader).
namespace cardterm {

// Marks every descriptor above 2 of this process close-on-exec; the
// process keeps using them, the programs it starts get none of them.
void keepDescriptorsFromChildren();

} // namespace cardterm
