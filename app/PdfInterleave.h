#pragma once
// Joins PDF files written by cairo into one whose pages are dealt out among them in turn: page 1
// is the first file's first page, page 2 the second file's first page, and so on round the files.
// The PDF writer writes a document as several such files on threads of their own, so that the
// pictures of several pages are compressed at the same time.
//
// Every object of every file comes over renumbered, its stream byte for byte; each file's catalogue
// and page tree give way to one for the whole document, and the first file's information
// dictionary is kept. Only the classic cross-reference table that cairo writes is understood.
#include <string>
#include <vector>

// pages: how many were dealt out in all. A file dealt no page holds the blank page cairo writes
// then, which is left out. False (joined unspecified) when a file is not laid out as cairo writes
// it, or the files' page counts are not those of the pages dealt out in turn. One file comes over
// unchanged.
bool InterleavePdfPages(const std::vector<std::string>& files, size_t pages, std::string& joined);
