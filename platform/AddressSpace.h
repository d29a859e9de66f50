#pragma once
// The process under an address-space limit (`ulimit -v`, RLIMIT_AS). Every thread takes address
// space for its stack (8 MB by default), and the C library's heap gives threads arenas of their own
// that reserve 64 MB each; the few dozen threads of the program and the toolkit then take most of
// what the limit leaves. The toolkit starts threads of its own at any time and cannot do without
// them (GLib ends the program when one fails), so the stacks and arenas are made to fit the limit,
// and the program's extra threads keep clear of the last of the address space.
#include <cstddef>
#include <cstdint>

// True when one more thread leaves the toolkit its share: always without a limit.
bool HasRoomForThread();

// True when the address space left is enough for the toolkit to start (its font threads among
// others): always without a limit. Below that the program ends before the toolkit starts, since
// the toolkit would end it with a signal.
bool HasRoomToStart();

// Under a limit, the heap's arenas are capped at a quarter of it, and every thread started from
// then on without a stack size of its own (the toolkit's too) takes a stack of a 512th of it
// (128 threads in a quarter), 256 KB at least and at most the default. Without a limit nothing
// changes. InitPlatform calls this before any thread starts.
void FitToAddressLimit();
