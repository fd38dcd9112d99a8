#pragma once
// The match scene's panels and texts. Panels are shown by activating them; the record only
// points at scene content and owns nothing.
namespace rf {
class GameObject;
class Text;
}

struct Game_Dialogues {
    rf::GameObject* LevelComplete = nullptr;
    rf::GameObject* FinalComplete = nullptr;
    rf::GameObject* GamePause = nullptr;
    rf::GameObject* LevelFailed = nullptr;
    rf::GameObject* GameExit = nullptr;
    rf::GameObject* Instruction_Panel = nullptr;
    rf::GameObject* LoadingScreen = nullptr;
    rf::GameObject* Timer = nullptr;
    rf::Text* Timer_txt = nullptr;
    rf::Text* InstructionText = nullptr;
};
