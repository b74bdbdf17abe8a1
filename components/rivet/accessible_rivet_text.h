// Accessibility of the hyperlinked text: its name, a document role, the text and the current link.
#pragma once

namespace termix::qt {

// Registers the accessible interface of the control (once per process).
void installRivetTextAccessibility();

}  // namespace termix::qt
