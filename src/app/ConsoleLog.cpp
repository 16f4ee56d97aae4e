/*
 * Prints engine log messages to a stream for as long as a ConsoleLog lives, leaving plain log
 * lines out unless verbose.
 */
#include "app/ConsoleLog.h"

#include <ostream>

#include "engine/ui/RichText.h"

namespace app {

bool ShownOnConsole(engine::LogType type, bool verbose) { return verbose || type != engine::LogType::Log; }

std::string ConsoleLine(engine::LogType type, std::string_view message)
{
    return "[" + std::string(engine::LogTypeName(type)) + "] " + engine::StripRichText(message);
}

// The listener keeps a reference to `out`, so the stream must outlive this object.
ConsoleLog::ConsoleLog(std::ostream& out, bool verbose)
    : listener_(engine::Log::AddListener([&out, verbose](const std::string& message, const std::string& stackTrace, engine::LogType type) {
          if (!ShownOnConsole(type, verbose))
              return;
          out << ConsoleLine(type, message) << '\n';
          if (type == engine::LogType::Exception && !stackTrace.empty())
              out << stackTrace;
          // Flushed per message, so a line isn't left in the buffer if the program dies next.
          out.flush();
      }))
{
    engine::Log::SetConsoleEcho(false);
}

ConsoleLog::~ConsoleLog() { engine::Log::RemoveListener(listener_); }

} // namespace app
