#pragma once

namespace render {

// The software renderer frees and takes back tens of megabytes of working memory every frame.
// Left to itself the C library hands the freed top of the heap back to the system each time and
// then faults every page in again, which cost a third of a frame on two cores. Called once when
// the window opens; does nothing where the C library has no such setting.
void KeepFrameMemory();

} // namespace render
