#pragma once
// Starting the extra threads that draw bands, draw panes side by side and write pages and pictures.
// A thread that cannot start (the system has no thread left, or no address space for its stack) is
// not an error: the work is done by the threads that did start, the calling thread at least. Under
// an address-space limit a thread is not started where it would leave the toolkit too little of it
// (platform/AddressSpace.h). The first such failure of the run is logged.
#include <functional>
#include <thread>

// Runs body on `thread`; false (and `thread` left empty) when the system refused.
bool TryStartThread(std::thread& thread, std::function<void()> body);
