#pragma once

namespace eng {

// Lowers the calling thread's scheduling priority, so a background search
// leaves the frame its time on a phone. False when the system refused.
bool lower_thread_priority();

}  // namespace eng
