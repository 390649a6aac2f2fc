// Whole frames over the channel's anonymous pipes.
#pragma once

#include <windows.h>

#include "channel/channel_messages.h"
#include "channel/frame_buffer.h"

// False when the pipe is broken: the other end has gone.
bool WriteFrame(HANDLE pipe, const FrameBuffer& frame);
// One frame's header and its body, at most lengthMax bytes (a longer one is
// refused unread). False when the pipe ends first.
bool ReadFrame(HANDLE pipe, FrameHeader& header, FrameBuffer& body, DWORD lengthMax);
