/*
 * Returns 0 and does nothing else.
 */
#include "platform/twain/Twain.h"

int TwainSourceChanged()
{
    return 0;
}
