#include "engine/core/Log.h"

int main()
{
    engine::Log::Info("Spellhands");
    return 0;
}
