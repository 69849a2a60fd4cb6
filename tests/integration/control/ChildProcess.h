#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A program run as a child process and spoken to over its standard input and output, one line at
// a time, the way a tool or a bot drives the game. Its standard error goes to a file so the
// game's log does not mix with the test's output. Reads have a generous deadline only so that a
// broken child fails the test instead of hanging it.
class ChildProcess {
  public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::string& stderrPath = "/dev/null") {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) dup2(err, STDERR_FILENO);
            close(in[0]);
            close(in[1]);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_stdin = in[1];
        m_stdout = out[0];
        signal(SIGPIPE, SIG_IGN);
    }

    ~ChildProcess() {
        CloseInput();
        if (m_stdout >= 0) close(m_stdout);
        if (m_pid > 0 && !m_exitCode) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    // Writes one line (a newline is added); false when the child no longer reads.
    bool Send(const std::string& line) {
        std::string data = line + "\n";
        std::size_t done = 0;
        while (done < data.size()) {
            ssize_t n = write(m_stdin, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // The next line the child wrote, without its newline; nothing at end of output or when the
    // deadline passes.
    std::optional<std::string> ReadLine(
        std::chrono::milliseconds deadline = std::chrono::seconds(60)) {
        auto until = std::chrono::steady_clock::now() + deadline;
        for (;;) {
            std::size_t nl = m_buffer.find('\n');
            if (nl != std::string::npos) {
                std::string line = m_buffer.substr(0, nl);
                m_buffer.erase(0, nl + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{m_stdout, POLLIN, 0};
            int r = poll(&p, 1, static_cast<int>(left.count()));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return std::nullopt;
            char chunk[4096];
            ssize_t n = read(m_stdout, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            m_buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Closes the child's standard input (it sees the end of its commands).
    void CloseInput() {
        if (m_stdin >= 0) close(m_stdin);
        m_stdin = -1;
    }

    // Waits for the child to end and returns its exit code (-1 for a signal or the deadline).
    int Wait(std::chrono::milliseconds deadline = std::chrono::seconds(60)) {
        if (m_exitCode) return *m_exitCode;
        auto until = std::chrono::steady_clock::now() + deadline;
        for (;;) {
            int status = 0;
            pid_t r = waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid) {
                m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return *m_exitCode;
            }
            if (std::chrono::steady_clock::now() > until) return -1;
            usleep(2000);
        }
    }

  private:
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
    std::string m_buffer;
    std::optional<int> m_exitCode;
};
