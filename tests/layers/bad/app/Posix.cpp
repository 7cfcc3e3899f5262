// An app source that uses POSIX.
#include <unistd.h>
