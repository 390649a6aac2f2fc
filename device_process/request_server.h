// The device process's work: each request of the plugin carried out with
// the library, and its reply.
#pragma once

#include "channel/channel_messages.h"
#include "channel/frame_buffer.h"

void ServeRequest(const ChannelRequest& request, FrameBuffer& reply);
// The channel closed: the library's object, if any, lets the player go.
void EndServing();
