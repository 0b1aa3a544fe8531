#pragma once
// The game's message dispatcher: messages by type to whoever listens. Only the older language
// table sends one (LanguagleChangeUI), and nothing listens in this build.
#include "core/EMessageType.h"
#include "core/Singleton.h"
#include "engine/kernel/Signal.h"

class MessageDispatcher : public Singleton<MessageDispatcher> {
 public:
  eng::Signal<EMessageType> OnMessage;

  void SendMessage(EMessageType type) { OnMessage.Invoke(type); }
};
