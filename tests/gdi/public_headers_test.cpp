// Feature code includes these headers; they must bring no toolkit or system header along.
#include "platform/gdi/application.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/big5.h"
#include "platform/sys/path.h"
#include "platform/sys/process.h"
#include "platform/sys/tick.h"

#if defined(QT_VERSION) || defined(_ICONV_H) || defined(_SPAWN_H) || defined(_SYS_WAIT_H)
#error "a public platform header pulls in a toolkit or system header"
#endif
