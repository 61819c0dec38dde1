"""Where trials run: threads on this machine, or the workers of a Dask cluster. Both hand back
futures of `trial.run_trial`."""

import concurrent.futures

from . import trial


class LocalRunner:
    """Trials at once on this machine, each a simulator of its own processes."""

    def __init__(self, parallel):
        self.parallel = parallel
        self._pool = concurrent.futures.ThreadPoolExecutor(max_workers=parallel)

    def describe(self):
        return f"this machine, {self.parallel} trial(s) at once"

    def submit(self, request):
        return self._pool.submit(trial.run_trial, request)

    def wait_any(self, futures, timeout=None):
        done, _ = concurrent.futures.wait(futures, timeout=timeout,
                                          return_when=concurrent.futures.FIRST_COMPLETED)
        return done

    def stop(self, futures=()):
        trial.stop_all()
        self._pool.shutdown(wait=True, cancel_futures=True)


class DaskRunner:
    """Trials on a Dask cluster's workers; each worker runs the simulator where it is, so the
    game's programs must be at the same paths there (or given with --sim and --tool)."""

    def __init__(self, address, parallel=None):
        import cloudpickle
        import distributed

        # The workers need only this module: it travels with each task.
        cloudpickle.register_pickle_by_value(trial)
        self._distributed = distributed
        self.client = distributed.Client(address, timeout=30)
        if not self._threads():
            self.client.wait_for_workers(1, timeout=60)
        self._fixed = parallel
        self.address = address

    def _threads(self):
        return sum(w.get("nthreads", 1) for w in self.client.scheduler_info()["workers"].values())

    @property
    def parallel(self):
        """Trials at once: as many as the cluster has worker threads now (workers that join
        later are used from then on), unless fixed with --parallel."""
        return self._fixed or max(1, self._threads())

    @property
    def workers(self):
        return len(self.client.scheduler_info()["workers"])

    def describe(self):
        return (f"the Dask cluster at {self.address}, {self.workers} worker(s), "
                f"{self.parallel} trial(s) at once")

    def submit(self, request):
        # pure=False: two trials with the same values are still two runs.
        return self.client.submit(trial.run_trial, request, pure=False)

    def wait_any(self, futures, timeout=None):
        timeouts = (TimeoutError, getattr(self._distributed, "TimeoutError", TimeoutError))
        try:
            done, _ = self._distributed.wait(list(futures), timeout=timeout,
                                             return_when="FIRST_COMPLETED")
        except timeouts:
            return set()
        return set(done)

    def stop(self, futures=()):
        # A trial already running on a worker finishes there; its result is not waited for.
        if futures:
            self.client.cancel(list(futures))
        self.client.close()
