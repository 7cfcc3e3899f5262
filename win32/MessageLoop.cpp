#include "win32/MessageLoop.h"

#include <exception>

namespace tarvello::messageloop {

namespace {

struct Fibers {
    void* loop = nullptr;
    void* program = nullptr;
    const std::function<int()>* body = nullptr;
    int result = 0;
    std::exception_ptr failure;
    bool done = false;
    bool programRunning = false;
    // While the program waits in runUntil: what it waits for, and how messages are delivered
    // (a copy, which outlives the program's frames when finishProgram ends the program from
    // inside a delivery).
    const bool* ended = nullptr;
    bool quit = false;
    Deliver deliver;
};

// The fibers of the thread that runs the program; one program per process.
Fibers* g_fibers = nullptr;

void CALLBACK programMain(void* data)
{
    auto& fibers = *static_cast<Fibers*>(data);
    try {
        fibers.result = (*fibers.body)();
    } catch (...) {
        fibers.failure = std::current_exception();
    }
    fibers.done = true;
    SwitchToFiber(fibers.loop); // a fiber's function must not return
}

// Lets the program run until it waits or ends.
void resumeProgram(Fibers& fibers)
{
    fibers.programRunning = true;
    SwitchToFiber(fibers.program);
    fibers.programRunning = false;
}

void loopHere(const bool& ended, const Deliver& deliver)
{
    MSG message{};
    while (!ended) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0)
            return;
        deliver(message);
    }
}

} // namespace

int runProgram(const std::function<int()>& program)
{
    Fibers fibers;
    fibers.body = &program;
    fibers.loop = ConvertThreadToFiber(nullptr);
    if (fibers.loop == nullptr)
        return program();
    fibers.program = CreateFiber(0, programMain, &fibers);
    if (fibers.program == nullptr) {
        ConvertFiberToThread();
        return program();
    }
    g_fibers = &fibers;

    resumeProgram(fibers);
    MSG message{};
    while (!fibers.done) {
        if (fibers.ended == nullptr || *fibers.ended || fibers.quit) {
            resumeProgram(fibers);
            continue;
        }
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            fibers.quit = true;
            continue;
        }
        // Copied: the delivery may end the program, and with it the one it was handed.
        const Deliver deliver = fibers.deliver;
        deliver(message);
    }

    g_fibers = nullptr;
    DeleteFiber(fibers.program);
    ConvertFiberToThread();
    if (fibers.failure)
        std::rethrow_exception(fibers.failure);
    return fibers.result;
}

void runUntil(const bool& ended, const Deliver& deliver)
{
    Fibers* fibers = g_fibers;
    if (fibers == nullptr || !fibers->programRunning) {
        loopHere(ended, deliver);
        return;
    }
    if (ended)
        return;
    fibers->ended = &ended;
    fibers->deliver = deliver;
    fibers->quit = false;
    SwitchToFiber(fibers->loop);
    fibers->ended = nullptr;
    fibers->deliver = nullptr;
}

void finishProgram()
{
    Fibers* fibers = g_fibers;
    if (fibers == nullptr || fibers->programRunning || fibers->done || fibers->ended == nullptr
        || !*fibers->ended)
        return;
    resumeProgram(*fibers);
}

} // namespace tarvello::messageloop
