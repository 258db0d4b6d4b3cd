/*
 * Flushing before checking makes a failed write show in the stream's state.
 */
#include "IpcCommand.h"

#include <ostream>

bool IpcCommand::write(std::ostream& os) const
{
    record_.write(os);
    os.flush();
    return stream_ok(os);
}
