/*
 * Hands every caller the same mutable session.
 */
#include "session.h"

WebSession& Session()
{
    // Constructed on the first call, then kept until exit.
    static WebSession session;
    return session;
}
