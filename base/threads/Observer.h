#pragma once

// The marker base of every observer interface. Targets keep observers as
// CObserver pointers; the notifying code converts one back to its own
// interface (static_cast, as every observer interface derives from CObserver
// once and non-virtually) before calling it.
class CObserver
{};
