"""A private CUPS scheduler for one test: its own configuration, spool and socket
in a temporary folder, so a scheduler the machine already runs is neither used
nor disturbed, and cups-pdf queues whose PDFs land in a folder of the test's own.

cups-pdf reads its settings only from /etc/cups: for a device URI cups-pdf:/NAME
it takes /etc/cups/cups-pdf-NAME.conf. Those files, one a queue, are the only
things the spooler adds outside its folder; they are removed again on close, and
a file of such a name that was there before is put back."""

import glob
import http.client
import os
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import time

from desktop import TestFailure, die_with_parent, wait_until

CUPS_PDF_SETTINGS = "/etc/cups/cups-pdf-{}.conf"
CUPS_PDF_MODEL = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd"
QUEUE_PREFIX = "otcalc_e2e_"


IPP_GET_JOBS = 0x000A
IPP_OPERATION_GROUP, IPP_JOB_GROUP, IPP_END = 0x01, 0x02, 0x03
IPP_INTEGER, IPP_ENUM = 0x21, 0x23
IPP_NAME_WITH_LANGUAGE, IPP_NAME, IPP_KEYWORD, IPP_URI = 0x36, 0x42, 0x44, 0x45
IPP_CHARSET, IPP_LANGUAGE = 0x47, 0x48
JOB_STATES = {3: "pending", 4: "held", 5: "processing", 6: "stopped", 7: "canceled",
              8: "aborted", 9: "completed"}


def ipp_attribute(tag, name, value):
    name, value = name.encode(), value.encode()
    return struct.pack(">BH", tag, len(name)) + name + struct.pack(">H", len(value)) + value


def ipp_groups(reply, wanted):
    """The attributes of every group of the wanted kind in an IPP reply, as dicts
    of the first value of each attribute."""
    groups, current, offset = [], None, 8
    name = None
    while offset < len(reply):
        tag = reply[offset]
        offset += 1
        if tag == IPP_END:
            break
        if tag < 0x10:
            current = {} if tag == wanted else None
            if current is not None:
                groups.append(current)
            continue
        length = struct.unpack_from(">H", reply, offset)[0]
        name = reply[offset + 2:offset + 2 + length].decode() or name
        offset += 2 + length
        length = struct.unpack_from(">H", reply, offset)[0]
        value = reply[offset + 2:offset + 2 + length]
        offset += 2 + length
        if current is None or name in current:
            continue
        if tag in (IPP_INTEGER, IPP_ENUM):
            current[name] = struct.unpack(">i", value)[0]
        elif tag == IPP_NAME_WITH_LANGUAGE:
            language_length = struct.unpack_from(">H", value)[0]
            text_length = struct.unpack_from(">H", value, 2 + language_length)[0]
            start = 4 + language_length
            current[name] = value[start:start + text_length].decode("utf-8", "replace")
        else:
            current[name] = value.decode("utf-8", "replace")
    return groups


class UnixHTTPConnection(http.client.HTTPConnection):
    def __init__(self, path):
        super().__init__("localhost", timeout=30)
        self.socket_path = path

    def connect(self):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(30)
        self.sock.connect(self.socket_path)


def remove_stale_settings():
    """Settings files left by earlier runs that were killed before cleaning up."""
    for path in glob.glob(CUPS_PDF_SETTINGS.format(QUEUE_PREFIX + "*")):
        pid = re.search(r"_(\d+)\.conf$", path)
        if pid and not os.path.exists(f"/proc/{pid.group(1)}"):
            os.remove(path)


class PrintSpooler:
    def __init__(self):
        self.root = None
        self.cupsd = None
        self.queue = f"{QUEUE_PREFIX}{os.getpid()}"
        # Settings file of each queue added, and where a file it replaced was put.
        self.settings = {}

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    @property
    def socket(self):
        return self.path("cups.sock")

    @property
    def pdf_folder(self):
        return self.path("pdf")

    def env(self):
        env = {k: v for k, v in os.environ.items() if k not in ("PRINTER", "LPDEST")}
        env["CUPS_SERVER"] = self.socket
        return env

    def _start(self):
        remove_stale_settings()
        self.root = tempfile.mkdtemp(prefix="otcalc-cups-")
        for folder in ("etc", "spool", "cache", "state", "log", "pdf", "pdf-spool", "pdf-log"):
            os.makedirs(self.path(folder))
        os.makedirs(self.path("spool", "tmp"))
        # Filters run as the unprivileged lp user and must reach the spool and PPD.
        for folder, _, _ in os.walk(self.root):
            os.chmod(folder, 0o755)
        os.chmod(self.path("spool", "tmp"), 0o1777)

        with open(self.path("etc", "cupsd.conf"), "w") as conf:
            # Job files are kept so a test can read the document the program sent.
            conf.write(f"Listen {self.socket}\nLogLevel debug\nBrowsing No\nWebInterface No\n"
                       "PreserveJobFiles Yes\n"
                       "DefaultAuthType None\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                       # Job titles are private to their owner by default; this
                       # scheduler serves the test alone, so it shows them to all.
                       "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                       "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
        with open(self.path("etc", "cups-files.conf"), "w") as conf:
            conf.write(f"ServerRoot {self.path('etc')}\nRequestRoot {self.path('spool')}\n"
                       f"TempDir {self.path('spool', 'tmp')}\nCacheDir {self.path('cache')}\n"
                       f"StateDir {self.path('state')}\n"
                       f"ErrorLog {self.path('log', 'error_log')}\n"
                       f"AccessLog {self.path('log', 'access_log')}\n"
                       f"PageLog {self.path('log', 'page_log')}\nSystemGroup root\n")

        with open(self.path("log", "cupsd.out"), "wb") as log:
            self.cupsd = subprocess.Popen(
                ["/usr/sbin/cupsd", "-f", "-c", self.path("etc", "cupsd.conf"),
                 "-s", self.path("etc", "cups-files.conf")],
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, preexec_fn=die_with_parent)

        def running():
            if self.cupsd.poll() is not None:
                raise TestFailure(f"cupsd ended at start:\n{self.error_log()}")
            return "is running" in self.run("lpstat", "-r", check=False).stdout

        wait_until("the print scheduler to start", running)
        self.add_queue(self.queue)

    def add_queue(self, queue):
        """A cups-pdf queue named queue, enabled and accepting jobs."""
        if queue not in self.settings:
            settings = CUPS_PDF_SETTINGS.format(queue)
            backup = None
            if os.path.lexists(settings):
                backup = self.path(f"{os.path.basename(settings)}.backup")
                shutil.move(settings, backup)
            self.settings[queue] = (settings, backup)
            with open(settings, "w") as conf:
                conf.write(f"Out {self.pdf_folder}\nSpool {self.path('pdf-spool')}\n"
                           f"Log {self.path('pdf-log')}\n")
        self.run("lpadmin", "-p", queue, "-v", f"cups-pdf:/{queue}", "-E", "-P", CUPS_PDF_MODEL)

    def run(self, *command, check=True):
        result = subprocess.run(list(command), env=self.env(), capture_output=True,
                                encoding="utf-8", errors="replace", timeout=60)
        if check and result.returncode != 0:
            raise TestFailure(f"{' '.join(command)} failed: {result.stderr}")
        return result

    def make_default(self, queue=None):
        self.run("lpadmin", "-d", queue or self.queue)

    def remove_queue(self, queue=None):
        self.run("lpadmin", "-x", queue or self.queue)

    def reject_jobs(self, queue):
        self.run("cupsreject", queue)

    def jobs(self, which):
        """Job ids of every queue, "completed", "not-completed" or "all"."""
        listing = self.run("lpstat", "-W", which, "-o", check=False).stdout
        return [line.split()[0] for line in listing.splitlines() if line.strip()]

    def finished_jobs(self, queue=None):
        """(job id, title, state) of every job that has ended, asked of the
        scheduler itself: lpstat does not show a job's title."""
        request = struct.pack(">BBHI", 2, 0, IPP_GET_JOBS, 1) + bytes([IPP_OPERATION_GROUP])
        request += ipp_attribute(IPP_CHARSET, "attributes-charset", "utf-8")
        request += ipp_attribute(IPP_LANGUAGE, "attributes-natural-language", "en")
        request += ipp_attribute(IPP_URI, "printer-uri",
                                 f"ipp://localhost/printers/{queue or self.queue}")
        request += ipp_attribute(IPP_KEYWORD, "which-jobs", "completed")
        request += ipp_attribute(IPP_KEYWORD, "requested-attributes", "all")
        request += ipp_attribute(IPP_KEYWORD, "", "job-name")
        request += ipp_attribute(IPP_KEYWORD, "", "job-state")
        request += bytes([IPP_END])
        connection = UnixHTTPConnection(self.socket)
        try:
            connection.request("POST", f"/printers/{queue or self.queue}", request,
                               {"Content-Type": "application/ipp"})
            reply = connection.getresponse().read()
        finally:
            connection.close()
        return [(job.get("job-id"), job.get("job-name"), JOB_STATES.get(job.get("job-state")))
                for job in ipp_groups(reply, IPP_JOB_GROUP)]

    def job_document(self, job_id):
        """The first document of a job as the program sent it."""
        with open(self.path("spool", f"d{job_id:05d}-001"), "rb") as document:
            return document.read()

    def error_log(self):
        try:
            with open(self.path("log", "error_log"), encoding="utf-8", errors="replace") as log:
                return log.read()
        except (FileNotFoundError, TypeError):
            return ""

    def close(self):
        if self.cupsd is not None and self.cupsd.poll() is None:
            self.cupsd.terminate()
            try:
                self.cupsd.wait(20)
            except subprocess.TimeoutExpired:
                self.cupsd.kill()
                self.cupsd.wait()
        if self.root is not None:
            for settings, backup in self.settings.values():
                if os.path.lexists(settings):
                    os.remove(settings)
                if backup is not None:
                    shutil.move(backup, settings)
            self.settings = {}
            shutil.rmtree(self.root, ignore_errors=True)
            self.root = None
