/*
 * Installs the program's own accessible interfaces, one call per kind of control.
 */
#include "platform/accessible.h"

namespace orv {

void UseOwnAccessibleInterfaces() {
    UseListAccessible();
    UseLineEditAccessible();
    UseLineAccessible();
    UseSubWindowAccessible();
    UseGridWindowAccessible();
}

}  // namespace orv
