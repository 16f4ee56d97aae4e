/*
 * Forwards sequence calls to the one shared scheduler, passing this behaviour as the host;
 * starting, stopping all and counting therefore go by host, while stopping a single sequence goes
 * by its handle alone.
 */
#include "engine/scene/Behaviour.h"

#include "engine/sequence/SequenceScheduler.h"

namespace engine {

SequenceHandle Behaviour::StartSequence(Sequence sequence) { return SequenceScheduler::Instance().Start(*this, std::move(sequence)); }

void Behaviour::StopSequence(SequenceHandle handle) { SequenceScheduler::Instance().Stop(handle); }

void Behaviour::StopAllSequences() { SequenceScheduler::Instance().StopAll(*this); }

int Behaviour::RunningSequenceCount() const { return SequenceScheduler::Instance().CountFor(*this); }

} // namespace engine
