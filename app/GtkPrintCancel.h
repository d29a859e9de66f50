#pragma once
// The toolkit gives no handle on the print service's running job, and a page that is not drawn
// does not stop it: a watch on the job's page signal notes the job, so that Cancel can stop it.

// Starts noting the job whose pages are drawn from now on; the watch's id (0: none).
unsigned long WatchPrintOperation();
void EndPrintOperationWatch(unsigned long watch);
// Stops the noted job (from inside the drawing of one of its pages); false when none was noted.
bool CancelWatchedPrintOperation();
