/*
 * Issues subscription ids from one static counter, incremented before it is returned, so the first
 * is 1.
 */
#include "core/observable/ListenerList.h"

namespace KelCommon::Core {

ListenerId NextListenerId() {
    static ListenerId next = 0;
    return ++next;
}

}  // namespace KelCommon::Core
