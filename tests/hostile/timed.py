"""Runs a program under /usr/bin/time -v with its address space capped, and
reads back its peak memory and how it ended."""
import os
import resource
import subprocess
import tempfile
import time


class TimedRun:
    def __init__(self, argv, cwd=None, limit_gb=8, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL):
        limit = int(limit_gb * (1 << 30))

        def cap():
            # A hostile input must not take the shared machine's memory.
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

        self.log = tempfile.NamedTemporaryFile(prefix="kitchenry-time-", delete=False).name
        self.process = subprocess.Popen(["/usr/bin/time", "-v", "-o", self.log, *argv], cwd=cwd, preexec_fn=cap,
                                        stdout=stdout, stderr=stderr)

    def program_pid(self):
        """The program that /usr/bin/time started, or None."""
        for _ in range(200):
            try:
                with open(f"/proc/{self.process.pid}/task/{self.process.pid}/children") as f:
                    children = f.read().split()
            except OSError:
                return None
            if children:
                return int(children[0])
            time.sleep(0.05)
        return None

    def finish(self, timeout):
        """Waits for the end; after the timeout the program is killed.
        Returns (peak MB, how it ended: "exit N", "signal N" or "hung")."""
        hung = False
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            hung = True
            pid = self.program_pid()
            if pid:
                os.kill(pid, 9)
            self.process.wait()
        with open(self.log) as f:
            report = f.read().splitlines()
        os.remove(self.log)
        kb = next((int(line.split()[-1]) for line in report if "Maximum resident set size" in line), 0)
        ended = "exit 0"
        for line in report:
            if line.startswith("Command exited with non-zero status"):
                ended = "exit " + line.split()[-1]
            elif line.startswith("Command terminated by signal"):
                ended = "signal " + line.split()[-1]
        return kb / 1024, "hung" if hung else ended
