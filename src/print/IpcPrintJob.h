// A print request: its record is what the print driver prints. The request
// file it travels in gets its own fresh name when sent, so the command's File
// keeps its placeholder.
#pragma once

#include "IpcCommand.h"

class IpcPrintJob : public IpcCommand {
public:
    using IpcCommand::IpcCommand;
};
