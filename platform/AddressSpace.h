#pragma once
// The process under an address-space limit (`ulimit -v`, RLIMIT_AS). Every thread takes address
// space for its stack, and the C library's heap gives threads arenas of their own that reserve 64 MB
// each; a few dozen drawing threads then take more than the limit leaves. The toolkit starts
// threads of its own at any time and cannot do without them (GLib ends the program when one
// fails), so the program's extra threads keep clear of the last of the address space.
#include <cstddef>
#include <cstdint>

// True when one more thread leaves the toolkit its share: always without a limit.
bool HasRoomForThread();

// True when the address space left is enough for the toolkit to start (its font threads among
// others): always without a limit. Below that the program ends before the toolkit starts, since
// the toolkit would end it with a signal.
bool HasRoomToStart();

// Under a limit, the heap's arenas are capped at a quarter of it (InitPlatform calls this).
void FitHeapToAddressLimit();
