#pragma once
// The state of one read of model text: what earlier lines leave for later ones. The project reader
// makes one per section. The LDLite transform stack joins it with the transform commands.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "model/LDLiteOperStack.h"

struct ParseContext {
  // The LDLite transforms in force: applied to every element made, empty at the start of a read.
  CLDLiteOperStack ldlite;
  // Set by "0 TOLVO BTG <name>", moved into the next element made.
  std::string pendingGroupName;
  // Between "0 TOLVO SKIP_BEGIN" and "0 TOLVO SKIP_END": the geometry a generated part writes after
  // its own line is made again from its parameters, so it is not read.
  bool skipping = false;
  // Set when a generated-part line failed to read: its geometry block is then kept as ordinary
  // lines, since nothing here could make it again.
  bool keepSkipBlock = false;
  // The folder of the model being read: sub-files of model-relative scan entries, and names found
  // in no scan folder, are looked for here (never in the process's current folder). Nested reads
  // of sub-files keep the folder of the outermost model.
  std::string modelFolder;
  // The name of the one model of the text being read: a reference to it is the model placing
  // itself, no file to look up. Empty in texts of several models (those refer to each other by
  // name and lose their cycles after the read) and in nested reads.
  std::string selfName;
  // Whether such a reference is reported to the user (reads of files, not of undo snapshots).
  bool reportSelf = false;
  // The raw "0 TOLVO BTG" line whose name waits for the next element (KeepLine): it is part of
  // that element's text as read.
  std::string groupLineText;
  // The element the last line made when a transform above changed it: it no longer says what its
  // line said, so it is written from its values, never as the line read (KeepLine).
  const class CQvPart* transformed = nullptr;
  // The colour number a "0 !COLOUR" or "0 COLOR" line just defined (KeepLine keeps its text).
  int32_t definedColor = -1;
};

// The files whose read is under way (nested reads of sub-files included), by resolved path: a file
// that includes itself is refused instead of being read forever.
extern std::unordered_set<std::string> theFilesInProgress;
