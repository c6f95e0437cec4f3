// Included last in each source of the adapter, after every system header: where the configure
// poisons the Linux-only names (ZORVANT_FORCE_POSIX_FALLBACKS), a use of one of them below fails
// to compile. The real-time signals' macros are taken away first, so that their use fails too.
#pragma once

#include "terminal/posix_config.h"

#if ZORVANT_POISON_LINUX_ONLY
#undef SIGRTMIN
#undef SIGRTMAX
#pragma GCC poison ppoll poll epoll_create epoll_create1 epoll_ctl epoll_wait epoll_pwait
#pragma GCC poison timer_create timer_settime timer_gettime timer_delete timer_getoverrun
#pragma GCC poison timerfd_create timerfd_settime signalfd eventfd pipe2 dup3 accept4 prctl
#pragma GCC poison SIGRTMIN SIGRTMAX
#endif
