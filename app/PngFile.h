#pragma once
// PNG files straight from a 24-bit picture's rows: the encoder reads the (B, G, R) rows as they
// are, with no copy of the picture, and compresses with settings chosen for rendered pictures
// (large single-coloured areas): the "up" row filter alone instead of a trial of all five per row,
// which makes files no larger in about half the time.
#include <cstdio>
#include <string>

class CDib;

// Writes the picture as an 8-bit RGB PNG file to the stream; true when every byte was written.
// False for an empty or 8-bit picture, and with a reason for an encoder or write failure.
bool WritePngFile(std::FILE* out, const CDib& dib, std::string& error);
